// Checks a picture file's bytes against what its header claims, before any pixel is decoded, so that a picture is
// either read exactly as the file gives it or refused with the reason. Run-length bitmaps and GIFs are decoded here.
#pragma once
#include "model/PictureLimits.h"
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zorp {

// Pictures larger than MaxPictureSide in either direction are refused before any pixel is decoded.
constexpr long long MaxPicturePixels = static_cast<long long>(MaxPictureSide) * MaxPictureSide;

// Files larger than this are refused before they are read (a picture ZORP can hold needs far less).
constexpr long long MaxPictureFileBytes = 512LL * 1024 * 1024;

// What the check found. `problem` is empty when the file may be decoded; otherwise it says what is wrong, worded
// to follow the file's quoted name ("is shorter than its picture needs: 1 byte missing").
// For RLE4/RLE8 bitmaps and GIF pictures the pixels are decoded here (`decoded` true): `pixels` holds width x height
// values 0xFFRRGGBB, top row first; bitmap pixels that a delta or an early end skips take palette entry 0.
struct PictureCheck {
    std::string problem;
    bool decoded = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Windows bitmaps ("BM") are checked (and decoded when run-length encoded), GIF pictures decoded, PNG chunks checked;
// other formats pass unchecked (their readers report their own errors).
PictureCheck checkPictureBytes(std::span<const uint8_t> file);

// The Windows bitmap check alone (the file must start with "BM").
PictureCheck checkWindowsBitmap(std::span<const uint8_t> file);

// GIF pictures are decoded here (with giflib), so a picture whose data is cut off or broken is refused rather than
// read in part: the first image of the file, on its logical screen filled with the global table's background
// colour (black without a global table). An index beyond its colour table is refused.
PictureCheck decodeGif(std::span<const uint8_t> file);

// The PNG check: every chunk up to IEND lies whole in the file (a length running past the end is a cut-off file,
// refused before the decoder tries to read or allocate it).
std::string checkPngChunks(std::span<const uint8_t> file);

// The message for a picture file that could not be opened or read, from the system's error number:
// "Cannot read \"x\": permission denied", "\"x\" is a folder", "Cannot load the picture \"x\": File not found".
std::string describeReadFailure(const std::string& path, int error);

// Reads a whole picture file into `bytes`. Returns an empty string on success, otherwise the message naming the file
// (a folder, a file that cannot be read, a missing file, a file too large to be a picture).
std::string readPictureFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace zorp
