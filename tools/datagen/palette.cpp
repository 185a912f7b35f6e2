/*
 * Builds the shared 256-colour palette on first use and hands every caller the same constant copy.
 * Fixed entries are set one by one, while ramps and piece shades are blended between two end
 * colours. The cycled entries come from cycleColour, which callers can also use to show a later
 * moment of the cycle.
 */
#include "palette.h"

#include <algorithm>

namespace {

// The ramp the game cycles through colours 239-252 on waiting screens (red
// and green; blue is 0 throughout).
constexpr std::array<std::array<uint8_t, 2>, 95> CycleRamp = {{
    {8, 0}, {8, 0}, {12, 0}, {14, 0}, {16, 0}, {17, 0}, {16, 0}, {21, 0}, {20, 0}, {24, 0},
    {24, 0}, {28, 0}, {30, 0}, {32, 0}, {33, 0}, {32, 0}, {37, 0}, {36, 0}, {40, 0}, {42, 0},
    {44, 0}, {46, 0}, {48, 0}, {49, 0}, {51, 0}, {53, 0}, {55, 0}, {56, 0}, {58, 0}, {60, 0},
    {62, 0}, {63, 0}, {63, 0}, {62, 1}, {61, 0}, {60, 0}, {59, 4}, {58, 5}, {57, 6}, {57, 4},
    {56, 4}, {55, 8}, {54, 9}, {53, 10}, {52, 8}, {51, 12}, {51, 12}, {50, 13}, {49, 12}, {48, 12},
    {47, 16}, {46, 17}, {45, 18}, {44, 16}, {44, 16}, {43, 20}, {42, 21}, {41, 22}, {40, 20}, {36, 24},
    {36, 25}, {38, 25}, {37, 24}, {36, 24}, {32, 28}, {32, 29}, {33, 30}, {32, 28}, {28, 28}, {28, 32},
    {30, 33}, {29, 32}, {28, 32}, {24, 36}, {24, 37}, {25, 38}, {24, 36}, {20, 40}, {20, 40}, {22, 41},
    {21, 42}, {20, 43}, {16, 44}, {16, 45}, {17, 46}, {16, 47}, {12, 48}, {12, 48}, {14, 49}, {13, 50},
    {12, 51}, {8, 52}, {8, 53}, {9, 54}, {8, 55},
}};

// Base colours of the seven pieces: yellow, purple, blue, orange, red, green, cyan.
constexpr std::array<Rgb, 7> pieceBase = {{
    {58, 48, 4}, {40, 14, 52}, {10, 22, 58}, {60, 30, 4}, {54, 8, 10}, {10, 46, 12}, {6, 46, 54},
}};

uint8_t mix(int from, int to, int part, int whole)
{
    // Multiplies before dividing, since part / whole alone would be 0 for any part below whole.
    // The fraction is cut towards `from`: mix(48, 63, 3, 10) is 48 + 45 / 10 = 52. Part 0 gives
    // `from` and part = whole gives `to` exactly.
    return static_cast<uint8_t>(from + (to - from) * part / whole);
}

Rgb blend(Rgb a, Rgb b, int part, int whole)
{
    return {mix(a.r, b.r, part, whole), mix(a.g, b.g, part, whole), mix(a.b, b.b, part, whole)};
}

Palette buildPalette()
{
    // Zero-filled, so entries without a role, such as 3 or 117-238, stay black.
    Palette p{};
    p[colourField] = {2, 4, 10};
    p[colourBlack] = {0, 0, 0};
    p[colourInk] = {4, 4, 8};
    p[colourMarkLit] = {24, 63, 28};
    p[colourMarkDim] = {8, 18, 12};
    p[colourSheetGround] = {63, 0, 63};
    p[colourFontBody] = {63, 63, 63};

    // Letter rows: pale gold at the top to deep orange at the foot.
    constexpr std::array<Rgb, 8> rows = {{
        {63, 63, 54}, {63, 61, 42}, {63, 57, 30}, {63, 51, 20},
        {63, 45, 13}, {62, 39, 9}, {59, 33, 6}, {54, 27, 4},
    }};
    // Row 0 goes to entry 31 and row 7 to 48: the letter colours fill the gaps 28-31 and 48-51
    // between the grey, sky and steel ramps.
    for (size_t i = 0; i < rows.size(); ++i) p[fontRowColours[i]] = rows[i];

    // Twelve steps have eleven intervals, so dividing by 11 lets step 11 reach the light end
    // exactly; the sky's 16 steps use 15 likewise.
    for (int i = 0; i < 12; ++i) {
        p[grey(i)] = blend({5, 5, 8}, {60, 60, 63}, i, 11);
        p[steel(i)] = blend({6, 8, 14}, {52, 56, 63}, i, 11);
    }
    for (int i = 0; i < 16; ++i) p[sky(i)] = blend({1, 1, 7}, {16, 5, 26}, i, 15);

    for (int piece = 1; piece <= 7; ++piece) {
        // Piece 1 fills entries 64-67; its red of 58 becomes 61, 59, 58 and 29 for light, bright,
        // base and dark.
        Rgb base = pieceBase[static_cast<size_t>(piece - 1)];
        p[pieceShade(piece, 0)] = blend(base, {63, 63, 63}, 6, 10);
        p[pieceShade(piece, 1)] = blend(base, {63, 63, 63}, 3, 10);
        p[pieceShade(piece, 2)] = base;
        p[pieceShade(piece, 3)] = blend(base, {0, 0, 0}, 5, 10);
    }
    p[flashFirst + 0] = {63, 63, 63};
    p[flashFirst + 1] = {50, 54, 60};
    p[flashFirst + 2] = {32, 36, 44};
    p[flashFirst + 3] = {16, 18, 26};
    p[brownFirst + 0] = {50, 34, 18};
    p[brownFirst + 1] = {42, 26, 12};
    p[brownFirst + 2] = {34, 19, 7};
    p[brownFirst + 3] = {20, 10, 3};
    p[bombFirst + 0] = {40, 42, 50};
    p[bombFirst + 1] = {14, 14, 20};
    p[bombFirst + 2] = {5, 5, 8};
    p[bombFirst + 3] = {36, 30, 22};
    p[missileFirst + 0] = {60, 62, 63};
    p[missileFirst + 1] = {40, 44, 50};
    p[missileFirst + 2] = {20, 22, 30};
    p[missileFirst + 3] = {60, 12, 8};
    p[sparkFirst + 0] = {63, 60, 20};
    p[sparkFirst + 1] = {63, 32, 4};
    p[wellDark] = {3, 4, 12};
    p[wellLine] = {7, 8, 19};
    p[panelFace] = {8, 10, 22};
    p[panelDeep] = {1, 2, 6};
    p[panelLight] = {20, 24, 40};
    p[starDim] = {22, 24, 36};
    p[starBright] = {52, 56, 63};

    // The cycle's first position, so a waiting screen shows no jump when the
    // cycling takes over from the picture's own colours.
    for (int k = 0; k <= cycleLast - cycleFirst; ++k) p[static_cast<size_t>(cycleFirst + k)] = cycleColour(k);
    return p;
}

}  // namespace

Rgb cycleColour(int position)
{
    // The position is used as it is, without wrapping, so it must stay within 0-94. Filling all 14
    // cycled entries from one start therefore allows starts up to 81.
    const auto& entry = CycleRamp[static_cast<size_t>(position)];
    return {entry[0], entry[1], 0};
}

const Palette& gamePalette()
{
    static const Palette palette = buildPalette();
    return palette;
}
