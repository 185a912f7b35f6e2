#include "play_field.h"

#include <array>
#include <string_view>

#include "font8.h"
#include "palette.h"

namespace {

// A raised block: light upper-left edge, dark lower-right edge, a glint.
void bevelBlock(Picture& picture, int x, int y, uint8_t light, uint8_t bright, uint8_t base, uint8_t dark)
{
    drawPattern(picture, x, y,
                {"LLLLLLLLLB", "LBBBBBBBBD", "LBWBBBBBBD", "LBBBBBBBBD", "LBBBBBBBBD",
                 "LBBBBBBBBD", "LBBBBBBBBD", "LBBBBBBBBD", "LBBBBBBBBD", "BDDDDDDDDD"},
                {{'L', light}, {'W', light}, {'B', base}, {'D', dark}});
    // The face is lit from the upper left: the upper half a shade brighter.
    fillRect(picture, x + 1, y + 1, 8, 1, bright);
    fillRect(picture, x + 1, y + 2, 1, 7, bright);
}

void emptyCell(Picture& picture, int x, int y)
{
    fillRect(picture, x, y, tileSize, tileSize, wellDark);
    fillRect(picture, x + 9, y, 1, tileSize, wellLine);
    fillRect(picture, x, y + 9, tileSize, 1, wellLine);
}

}  // namespace

void drawBlockTile(Picture& picture, int code, int x, int y)
{
    if (code >= 1 && code <= 7) {
        bevelBlock(picture, x, y, pieceShade(code, 0), pieceShade(code, 1), pieceShade(code, 2),
                   pieceShade(code, 3));
        return;
    }
    switch (code) {
    case 8:  // the flash: white-hot, then fading to the empty well
        bevelBlock(picture, x, y, flashFirst, flashFirst, flashFirst, flashFirst + 1);
        break;
    case 9:
        bevelBlock(picture, x, y, flashFirst, flashFirst + 1, flashFirst + 1, flashFirst + 2);
        break;
    case 10:
        bevelBlock(picture, x, y, flashFirst + 2, flashFirst + 2, flashFirst + 3, wellLine);
        break;
    case 11:  // never shown: a plain grey block
        bevelBlock(picture, x, y, grey(10), grey(8), grey(6), grey(3));
        break;
    case 12:  // missile, nose down, over the empty well
        emptyCell(picture, x, y);
        drawPattern(picture, x, y,
                    {".FF.WS.FF.", "..FFWSDF..", "...WSSD...", "...RRRR...", "...WSSD...",
                     "...WSSD...", "...WSSD...", "...RRRR...", "....RR....", ".........."},
                    {{'F', missileFirst + 3}, {'W', missileFirst}, {'S', missileFirst + 1},
                     {'D', missileFirst + 2}, {'R', missileFirst + 3}});
        break;
    case 13:  // megabomb, fuse lit
        emptyCell(picture, x, y);
        drawPattern(picture, x, y,
                    {"......O.Y.", ".....F.Y.O", "....FKK...", "..BBBBBB..", ".BWWBBBBB.",
                     ".BWBBBBBD.", ".BBBBBBBD.", ".BBBBBBDD.", "..BDDDDD..", "...DDDD..."},
                    {{'O', sparkFirst + 1}, {'Y', sparkFirst}, {'F', bombFirst + 3}, {'K', grey(7)},
                     {'B', bombFirst + 1}, {'W', bombFirst}, {'D', bombFirst + 2}});
        break;
    case 14:  // the brown filler the bombs pour in
        bevelBlock(picture, x, y, brownFirst, brownFirst + 1, brownFirst + 2, brownFirst + 3);
        fillRect(picture, x + 1, y + 5, 8, 1, brownFirst + 3);
        fillRect(picture, x + 4, y + 1, 1, 4, brownFirst + 3);
        break;
    default:  // 0: the empty well
        emptyCell(picture, x, y);
        break;
    }
}

namespace {

// A steel bar, `thick` pixels across, lit from the left or the top.
void steelColumn(Picture& picture, int x, int y0, int y1, int thick)
{
    for (int i = 0; i < thick; ++i) {
        int step = 10 - (i * 9) / (thick - 1);
        fillRect(picture, x + i, y0, 1, y1 - y0 + 1, steel(step));
    }
}

void steelRow(Picture& picture, int x0, int x1, int y, int thick)
{
    for (int i = 0; i < thick; ++i) {
        int step = 10 - (i * 9) / (thick - 1);
        fillRect(picture, x0, y + i, x1 - x0 + 1, 1, steel(step));
    }
}

// A side panel: a steel rim around a flat face.
void panel(Picture& picture, int x, int y, int w, int h)
{
    fillRect(picture, x, y, w, h, panelFace);
    fillRect(picture, x - 2, y - 2, w + 4, 2, steel(9));
    fillRect(picture, x - 2, y, 2, h, steel(7));
    fillRect(picture, x - 2, y + h, w + 4, 2, steel(2));
    fillRect(picture, x + w, y, 2, h, steel(3));
}

// A sunken field of colour 0 for the game to draw into.
void field(Picture& picture, int x, int y, int w, int h)
{
    fillRect(picture, x, y, w, h, colourField);
    bevelAround(picture, x, y, w, h, panelDeep, panelLight);
}

}  // namespace

Picture playField()
{
    Picture picture;
    for (int y = 0; y < screenHeight; ++y) fillRect(picture, 0, y, screenWidth, 1, sky(y * 16 / screenHeight));

    // The well and its frame.
    fillRect(picture, 110, 10, 100, 180, wellDark);
    steelColumn(picture, 104, 4, 195, 6);
    steelColumn(picture, 210, 4, 195, 6);
    steelRow(picture, 104, 215, 190, 6);
    fillRect(picture, 104, 4, 112, 1, steel(11));
    fillRect(picture, 110, 5, 100, 5, steel(1));
    fillRect(picture, 110, 9, 100, 1, panelDeep);

    // Left: the status panel.
    panel(picture, 8, 8, 92, 182);
    drawLabel(picture, 24, 13, "SCORE");
    field(picture, 22, 22, 68, 12);      // text cells (3,3)-(10,3)
    drawLabel(picture, 16, 56, "LINES");
    field(picture, 62, 54, 28, 12);      // cells (8,7)-(10,7)
    drawLabel(picture, 16, 88, "LEVEL");
    field(picture, 62, 86, 28, 12);      // cells (8,11)-(10,11)
    drawLabel(picture, 24, 109, "BEST");
    field(picture, 22, 118, 68, 12);     // cells (3,15)-(10,15)
    drawLabel(picture, 47, 143, "NEXT");
    field(picture, 43, 155, 47, 26);     // marks at x 45, preview box x 47-86, y 158-177

    // Right: name, key-set marker and the keys of play.
    panel(picture, 222, 8, 90, 182);
    drawLabel(picture, 235, 14, "PILE");
    drawLabel(picture, 251, 24, "DROP");
    drawLabelIn(picture, 259, 36, "v1.0", steel(8));
    field(picture, 230, 110, 11, 16);    // key-set marker x 234-236, y 114-121
    drawLabel(picture, 248, 110, "KEY");
    drawLabel(picture, 248, 119, "SET");
    const std::array<std::pair<std::string_view, std::string_view>, 5> keys = {{
        {"SPC", "DROP"}, {"K", "KEYS"}, {"F", "SOUND"}, {"F1", "HELP"}, {"ESC", "MENU"},
    }};
    int y = 138;
    for (auto [key, action] : keys) {
        drawLabelIn(picture, 228, y, key, steel(9));
        drawLabelIn(picture, 260, y, action, steel(6));
        y += 10;
    }
    // What the bombs look like when they come.
    drawLabel(picture, 228, 58, "BOMBS");
    drawBlockTile(picture, 12, 228, 72);
    drawLabelIn(picture, 242, 73, "MISSILE", steel(7));
    drawBlockTile(picture, 13, 228, 88);
    drawLabelIn(picture, 242, 89, "MEGABOMB", steel(7));

    // The 15 tiles, where the game cuts them out before it draws the well.
    for (int code = 0; code < blockTiles; ++code) drawBlockTile(picture, code, tileX(code), tileY(code));
    return picture;
}
