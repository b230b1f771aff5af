// The four raw sprite data files: bank sprites (.zsb), bank map (.zpf), object sprites (.zsp), object positions (.zpc).
#pragma once
#include "model/SpriteModel.h"
#include <cstdint>
#include <vector>

namespace zorp {

constexpr size_t SpriteBankFileSize = BankSlots * SpriteBytes;  // 16384
constexpr size_t PositionFileSize = 1024 + 256;                 // 1280

// 64 bytes per slot 0..255, each slot's own bytes (dataIndex is not followed).
std::vector<uint8_t> SpriteBankBytes(const SpriteModel& model);

// Per slot 0..255: x, y as little-endian int16 at 4s, 4s + 2; c64Color1 at 1024 + s. Stored (relative) positions.
std::vector<uint8_t> BankMapBytes(const SpriteModel& model);

// The current object's sprites in list order, each found through its slot's dataIndex.
std::vector<uint8_t> ObjectSpritesBytes(const SpriteModel& model);

// The object's position X/Y of stored sprite i: the stored position when the object is moved to (0,0),
// else the position on the bitmap (the rectangle's corner added).
int ObjectSpriteX(const SpriteModel& model, int i, bool moveToOrigin);
int ObjectSpriteY(const SpriteModel& model, int i, bool moveToOrigin);

// The bank map layout for the object's sprites in list order; entries past slotCount are 0.
std::vector<uint8_t> ObjectPositionsBytes(const SpriteModel& model, bool moveToOrigin);

}  // namespace zorp
