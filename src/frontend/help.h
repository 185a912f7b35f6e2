// The seven help pages.
#pragma once

void showHelp();
