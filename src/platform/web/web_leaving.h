// Settings kept when the page goes away: in the browser a hidden or closed
// page may never come back, so a change made with K or F is saved then, as
// leaving through the menu saves it.
#pragma once

// Called after every rest of the program, the moment the page has handled
// its events: when the page asked (it was hidden, closed or left), saves
// the settings through the game's own save if they changed during the run
// and are not saved at these values yet. A failed save is error 8, as on
// any save.
void keepSettingsIfLeaving();
