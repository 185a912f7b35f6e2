// The title picture "PTITLE.PCX": the game's name built from falling blocks.
#pragma once
#include "image.h"

Picture titlePicture();
