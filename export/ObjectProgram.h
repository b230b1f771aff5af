// The object displayer program: the displayer image with the sprite count, five 256-byte tables, then the sprites.
#pragma once
#include "export/DisplayerImage.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <vector>

namespace zorp {

constexpr size_t ObjectProgramHeaderSize = DisplayerImageSize + 5 * 256;  // 1538; sprite i follows at 1538 + 64i
constexpr size_t SpriteCountOffset = DisplayerImageSize - 1;              // 257, the last byte of the image
constexpr size_t ColourPairTable = 258;      // c64Color2 * 16 + c64Color3
constexpr size_t ColourModeTable = 514;      // c64Color1 + 128 * mode
constexpr size_t XTable = 770;               // X mod 256 (no high bits)
constexpr size_t YTable = 1026;              // Y mod 256
constexpr size_t SlotTable = 1282;           // bank slot number

// The whole program for the current object with "Move to (0,0)" in its start state (checked).
std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image);

// The same with the positions relative to the object (moveToOrigin) or on the bitmap.
std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin);

}  // namespace zorp
