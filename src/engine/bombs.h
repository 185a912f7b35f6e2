// The missile and the megabomb: filling holes when they land.
#pragma once

void detonateBomb();
