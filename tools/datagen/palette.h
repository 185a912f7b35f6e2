// The one palette shared by the three pictures. The game uses some colours by
// number, so those entries have fixed roles; the rest are laid out here.
#pragma once
#include <cstdint>

#include "image.h"

// Colours the game refers to by number.
constexpr uint8_t colourField = 0;         // behind the four numbers (text screens: dark blue)
constexpr uint8_t colourMarkLit = 4;       // lit mark beside the preview, key-set marker
constexpr uint8_t colourMarkDim = 6;       // unlit mark
constexpr uint8_t colourSheetGround = 11;  // glyph sheet background, never inside a glyph
constexpr uint8_t colourFontBody = 15;     // letter bodies in the 8 x 8 font file
constexpr uint8_t cycleFirst = 239;        // 239-252 are cycled on every waiting screen
constexpr uint8_t cycleLast = 252;

// The colours rows 0-7 of an 8 x 8 letter take on screen.
constexpr std::array<uint8_t, 8> fontRowColours = {31, 30, 29, 28, 51, 50, 49, 48};

// Our own layout of the other colours.
constexpr uint8_t colourBlack = 1;
constexpr uint8_t colourInk = 2;        // near-black legend on key caps
constexpr uint8_t greyFirst = 16;       // 16-27: cool grey ramp, dark to light
constexpr uint8_t skyFirst = 32;        // 32-47: background gradient, dark to lighter
constexpr uint8_t steelFirst = 52;      // 52-63: well frame and panel metal, dark to light
constexpr uint8_t pieceFirst = 64;      // 64-91: seven pieces x (light, bright, base, dark)
constexpr uint8_t flashFirst = 92;      // 92-95: white, pale, grey, dim of the clearing flash
constexpr uint8_t brownFirst = 96;      // 96-99: filler light, bright, base, dark
constexpr uint8_t bombFirst = 100;      // 100-103: bomb shine, body, deep, fuse
constexpr uint8_t missileFirst = 104;   // 104-107: missile shine, body, shade, nose red
constexpr uint8_t sparkFirst = 108;     // 108-109: spark yellow, spark orange
constexpr uint8_t wellDark = 110;       // empty well: cell face
constexpr uint8_t wellLine = 111;       // empty well: cell seam
constexpr uint8_t panelFace = 112;      // face of the side panels
constexpr uint8_t panelDeep = 113;      // sunken edge of fields
constexpr uint8_t panelLight = 114;     // raised edge of fields
constexpr uint8_t starDim = 115;        // title stars
constexpr uint8_t starBright = 116;

// Grey, piece and steel shades by position.
constexpr uint8_t grey(int step) { return static_cast<uint8_t>(greyFirst + step); }       // 0-11
constexpr uint8_t steel(int step) { return static_cast<uint8_t>(steelFirst + step); }     // 0-11
constexpr uint8_t sky(int step) { return static_cast<uint8_t>(skyFirst + step); }         // 0-15
// Shade 0 light, 1 bright, 2 base, 3 dark of piece colour 1-7.
constexpr uint8_t pieceShade(int piece, int shade)
{
    return static_cast<uint8_t>(pieceFirst + 4 * (piece - 1) + shade);
}

const Palette& gamePalette();
// Colour `position` (0-94) of the ramp the game cycles through 239-252.
Rgb cycleColour(int position);
