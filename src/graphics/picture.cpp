// Loading a 320 x 200, 256-colour PCX picture straight onto the screen.
#include "graphics/picture.h"

#include <algorithm>

#include "graphics/picture_sizes.h"
#include "pc/files.h"
#include "pc/program_buffers.h"
#include "pc/video.h"

const std::array<uint16_t, 3> pictureReadSize = {titlePictureBytes, playFieldPictureBytes,
                                                 glyphPictureBytes};
PictureState picture;

namespace {

constexpr uint32_t pcxHeaderBytes = 128;
constexpr uint8_t pcxRunMark = 193;  // 193-255: a run of (b AND 63) pixels
constexpr uint8_t pcxRunLength = 63;

// Copies the name that follows the index-th '#' of PictureList.
void selectPictureName(uint16_t index) {
    picture.pictureName.fill(0);
    uint16_t marksPassed = 0;
    std::size_t at = 0;
    while (at < PictureList.size()) {
        if (PictureList[at++] != '#') {
            continue;
        }
        if (marksPassed++ != index) {
            continue;
        }
        std::size_t length = 0;
        while (at + length < PictureList.size() && PictureList[at + length] != '#' &&
               length + 1 < picture.pictureName.size()) {
            picture.pictureName[length] = PictureList[at + length];
            ++length;
        }
        return;
    }
}

// Decodes the pixels and the palette from the first `available` bytes of
// clipBuffer. Nothing past those bytes is read.
void decodePicture(const uint8_t* file, uint32_t available) {
    uint32_t at = pcxHeaderBytes;
    uint32_t offset = 0;
    while (offset < screenBytes) {
        if (at >= available) {
            return;  // the file ends inside the pixels: the palette is not there either
        }
        const uint8_t b = file[at];
        if (b >= pcxRunMark) {
            if (at + 1 >= available) {
                return;  // a run byte without its colour
            }
            const uint8_t colour = file[at + 1];
            for (uint8_t n = 0; n < (b & pcxRunLength); ++n) {
                putPixel(static_cast<uint16_t>(offset++), colour);
            }
            at += 2;
        } else {
            putPixel(static_cast<uint16_t>(offset++), b);
            at += 1;
        }
    }
    at += 1;  // the marker byte before the palette, whatever its value
    // Whole colours only: a file cut inside a colour leaves that colour as it was.
    for (std::size_t i = 0; i + 3 <= video.targetPalette.size() && at + i + 3 <= available; i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            video.targetPalette[i + c] = static_cast<uint8_t>(file[at + i + c] / 4);
        }
    }
}

}  // namespace

uint16_t loadPicture(uint16_t index) {
    if (index >= pictureReadSize.size()) {
        return 1;  // no such picture
    }
    selectPictureName(index);
    if (openRead(picture.pictureName.data(), files.fileHandle) != 0) {
        return 1;
    }
    const uint16_t wanted = pictureReadSize[index];
    uint16_t moved = 0;
    const uint16_t failed = readBlock(files.fileHandle, buffers.clipBuffer, wanted, moved);
    closeFile(files.fileHandle);
    if (failed != 0) {
        return 1;
    }
    decodePicture(buffers.clipBuffer, std::min(moved, wanted));
    return 0;
}
