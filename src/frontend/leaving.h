// Settings kept when the page goes away: in the browser a hidden or closed
// page may never come back, so a change made with K or F is saved then, as
// leaving through the menu saves it.
#pragma once

// The answer to a notice of leaving (pc/quit_request.h): saves the settings
// through the game's own save if they changed during the run and are not
// saved at these values yet. A page hidden again and again with nothing
// changed writes nothing more. A failed save is error 8, as on any save.
void keepSettingsForLeaving();
