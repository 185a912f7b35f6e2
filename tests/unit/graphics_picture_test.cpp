// Decoding of the full-screen pictures: run bytes, the palette, the names,
// and files that end early.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "pc/files.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sim_runner.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Run bytes that paint `count` pixels of one colour, 63 at a time.
Bytes runsOf(uint32_t count, uint8_t colour) {
    Bytes codes;
    while (count > 0) {
        const uint8_t n = static_cast<uint8_t>(std::min<uint32_t>(count, 63));
        codes.push_back(static_cast<uint8_t>(192 + n));
        codes.push_back(colour);
        count -= n;
    }
    return codes;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A picture file: a header, the pixel codes, the marker and the palette.
Bytes pcxFile(const Bytes& pixelCodes, const Bytes& palette) {
    Bytes file(128, 0x0A);
    file = file + pixelCodes;
    file.push_back(12);
    return file + palette;
}

Bytes paletteOf(uint8_t value) { return Bytes(768, value); }

class PictureTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        allocateBuffersForTest();
        dir = makeTempDir();
        files.dataDirs = {dir};
        files.dataFiles = {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX"};
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ProgramTest::TearDown();
    }
    void put(const std::string& name, const Bytes& bytes) {
        writeFile(dir + "/" + name, std::string(bytes.begin(), bytes.end()));
    }
    std::string dir;
};

TEST_F(PictureTest, LiteralsRunsAndPaletteDivision) {
    // 192 is a pixel; 193 a run of one; 255 a run of 63.
    const Bytes codes = Bytes{192, 193, 5, 255, 9, 7, 0} + runsOf(64000 - 67, 3);
    Bytes palette = paletteOf(200);
    palette[0] = 255;
    palette[1] = 4;
    palette[2] = 3;
    put("PTITLE.PCX", pcxFile(codes, palette));
    const Palette shownBefore = video.colourRegisters;

    ASSERT_EQ(loadPicture(pictureTitle), 0);

    EXPECT_EQ(video.frameBuffer[0], 192);
    EXPECT_EQ(video.frameBuffer[1], 5);
    EXPECT_EQ(std::count(&video.frameBuffer[2], &video.frameBuffer[65], 9), 63);
    EXPECT_EQ(video.frameBuffer[65], 7);
    EXPECT_EQ(video.frameBuffer[66], 0);
    EXPECT_EQ(video.frameBuffer[67], 3);
    EXPECT_EQ(video.frameBuffer[63999], 3);
    EXPECT_EQ(video.targetPalette[0], 63);
    EXPECT_EQ(video.targetPalette[1], 1);
    EXPECT_EQ(video.targetPalette[2], 0);
    EXPECT_EQ(video.targetPalette[767], 50);
    EXPECT_EQ(video.colourRegisters, shownBefore);  // the colours are not shown
}

TEST_F(PictureTest, RunStartingBelowTheEndIsWrittenWholeAndThePaletteFollowsIt) {
    Bytes palette(768);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(4 * (i % 64));
    put("PTITLE.PCX", pcxFile(runsOf(63990, 1) + Bytes{255, 8}, palette));

    ASSERT_EQ(loadPicture(pictureTitle), 0);

    EXPECT_EQ(video.frameBuffer[63989], 1);
    EXPECT_EQ(video.frameBuffer[63990], 8);
    EXPECT_EQ(video.frameBuffer[63999], 8);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        ASSERT_EQ(video.targetPalette[i], i % 64) << "palette byte " << i;
    }
}

TEST_F(PictureTest, EachIndexReadsItsOwnFile) {
    const std::array<const char*, 3> names = {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX"};
    for (uint16_t index = 0; index < 3; ++index) {
        put(names[index], pcxFile(runsOf(64000, static_cast<uint8_t>(20 + index)), paletteOf(4)));
    }
    for (uint16_t index = 0; index < 3; ++index) {
        ASSERT_EQ(loadPicture(index), 0) << names[index];
        EXPECT_STREQ(picture.pictureName.data(), names[index]);
        EXPECT_EQ(video.frameBuffer[32000], 20 + index) << names[index];
    }
}

TEST_F(PictureTest, MissingOrUnreadableFileFails) {
    EXPECT_EQ(loadPicture(picturePlayField), 1);
    put("QOL20M.PCX", pcxFile(runsOf(64000, 1), paletteOf(4)));
    files.failReadName = "QOL20M.PCX";
    EXPECT_EQ(loadPicture(picturePlayField), 1);
    files.failReadName.clear();
    EXPECT_EQ(loadPicture(picturePlayField), 0);
}

// A short file is decoded as far as it goes; what it does not hold keeps what
// was there. The buffer still holds a whole earlier file, so a decoder that
// read past the bytes of the short one would paint the old pixels.
TEST_F(PictureTest, ShortFileStopsAtTheLastByteRead) {
    put("PTITLE.PCX", pcxFile(runsOf(64000, 7), paletteOf(160)));
    ASSERT_EQ(loadPicture(pictureTitle), 0);

    struct Case {
        const char* what;
        Bytes file;
        uint32_t pixelsPainted;
        std::size_t paletteBytesTaken;
    };
    const Bytes halfPalette(300, 8);
    const Bytes cutInsideAColour(301, 8);
    const std::vector<Case> cases = {
        {"ends on a run byte", Bytes(128, 0) + Bytes{193, 5, 5, 255}, 2, 0},
        {"ends inside the pixels", Bytes(128, 0) + runsOf(1000, 5), 1000, 0},
        {"ends inside the palette", pcxFile(runsOf(64000, 5), halfPalette), 64000, 300},
        {"ends inside a colour", pcxFile(runsOf(64000, 5), cutInsideAColour), 64000, 300},
        {"only a header", Bytes(100, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        video.frameBuffer.fill(0);
        video.targetPalette.fill(33);
        put("PTITLE.PCX", c.file);

        ASSERT_EQ(loadPicture(pictureTitle), 0);  // a short read is no failure

        EXPECT_EQ(std::count(video.frameBuffer.begin(), video.frameBuffer.begin() + 64000, 5),
                  c.pixelsPainted);
        EXPECT_EQ(std::count(video.frameBuffer.begin(), video.frameBuffer.end(), 7), 0);
        EXPECT_EQ(std::count(video.targetPalette.begin(), video.targetPalette.end(), 2),
                  c.paletteBytesTaken);
        EXPECT_EQ(std::count(video.targetPalette.begin(), video.targetPalette.end(), 33),
                  768 - c.paletteBytesTaken);
    }
}

}  // namespace
