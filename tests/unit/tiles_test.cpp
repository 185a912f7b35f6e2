// Cutting the block tiles from the play field and drawing the well.
#include "engine_helpers.h"

namespace {

// The pixel the fixture picture holds at (x, y) of tile `code`'s square:
// a different colour per tile and per position, colour 0 included.
uint8_t fixturePixel(int code, int x, int y) { return static_cast<uint8_t>((code * 17 + y * 10 + x) % 256); }

void drawFixturePicture()
{
    for (int code = 0; code < tileCount; ++code) {
        const int left = code < 10 ? 110 + 10 * code : 110 + 10 * (code - 10);
        const int top = code < 10 ? 10 : 20;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                video.frameBuffer[320 * (top + y) + left + x] = fixturePixel(code, x, y);
    }
}

}  // namespace

TEST_F(EngineTest, CaptureCutsFifteenTilesFromTheTopRowsOfTheWell)
{
    tileSet.tiles.fill(0xEE);
    drawFixturePicture();
    captureTiles();
    for (int code = 0; code < tileCount; ++code)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(tileSet.tiles[100 * code + 10 * y + x], fixturePixel(code, x, y))
                    << "tile " << code << " at " << x << "," << y;
}

TEST_F(EngineTest, TilesAreOpaque)
{
    drawFixturePicture();
    captureTiles();
    video.frameBuffer.fill(0x55);
    drawTile(0, 320 * 50 + 60);  // tile 0 holds colour 0 at its top-left pixel
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(video.frameBuffer[320 * (50 + y) + 60 + x], fixturePixel(0, x, y));
    EXPECT_EQ(video.frameBuffer[320 * 50 + 59], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 50 + 70], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 60 + 60], 0x55);
}

TEST_F(EngineTest, DrawBoardShowsEveryWellCellAndNoWall)
{
    video.frameBuffer.fill(0x55);
    setBottomRows({"1234567.8E", "9ABCD....."});
    boards.board[boardIndex(0, 1)] = 3;
    boards.board[boardIndex(0, 10)] = 4;
    drawBoard();
    EXPECT_EQ(shownCode(0, 1), 3);
    EXPECT_EQ(shownCode(0, 10), 4);
    EXPECT_EQ(shownCode(16, 5), 5);
    EXPECT_EQ(shownCode(16, 8), 0);
    EXPECT_EQ(shownCode(16, 10), 14);
    EXPECT_EQ(shownCode(17, 5), 13);
    for (int row = 0; row < 18; ++row)
        for (int column = 1; column <= 10; ++column)
            ASSERT_NE(shownCode(row, column), -1) << row << "," << column;
    // The well covers x 110-209, y 10-189 and nothing else.
    EXPECT_EQ(video.frameBuffer[320 * 10 + 109], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 10 + 210], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 9 + 150], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 190 + 150], 0x55);
    EXPECT_EQ(video.frameBuffer[320 * 189 + 209], tileColour(0));
}

// Row-at-a-time drawing writes exactly what one putPixel per pixel wrote,
// wherever the tile lies: inside the screen, across the last visible
// offset, inside the absorbed offsets 64000-65535, and across the 16-bit
// wrap back to offset 0.
TEST_F(EngineTest, TileRowsLandWhereSinglePixelsWould)
{
    drawFixturePicture();
    captureTiles();
    auto pixelByPixel = [](uint8_t code, uint16_t offset) {
        for (uint16_t row = 0; row < 10; ++row)
            for (uint16_t x = 0; x < 10; ++x)
                putPixel(static_cast<uint16_t>(offset + 320 * row + x), tileSet.tiles[code * 100 + row * 10 + x]);
    };
    for (const uint16_t offset : {uint16_t{0}, uint16_t{3310}, uint16_t{316}, uint16_t{60790}, uint16_t{63995},
                                  uint16_t{64000}, uint16_t{62710}, uint16_t{65530}, uint16_t{65535}}) {
        for (const uint8_t code : {uint8_t{0}, uint8_t{7}, uint8_t{14}}) {
            video.frameBuffer.fill(0x55);
            pixelByPixel(code, offset);
            const auto expected = video.frameBuffer;
            video.frameBuffer.fill(0x55);
            drawTile(code, offset);
            ASSERT_TRUE(video.frameBuffer == expected) << "tile " << int{code} << " at " << offset;
        }
    }
}
