// "Import sprites...": sprite data from a file becomes a new stored object in the lowest free bank slots.
#pragma once
#include "model/SpriteModel.h"
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr size_t ShortSpriteBytes = 63;          // a sprite without its colour byte
constexpr size_t LoadAddressBytes = 2;
constexpr int ImportColumns = 8;                 // imported sprites are laid out in rows of 8
constexpr size_t MaxImportFileSize = 1 << 20;    // a larger file is refused before it is read

// How a file's bytes hold sprites: `count` records of `recordSize` (64, or 63 without the colour byte) from
// `offset` on. `error` says why the file holds no sprites ZORP can take; empty when it does. `otherReading` says,
// when the length is a whole number of both sizes, how the file reads with the other size ("256 sprites of 63
// bytes"); empty otherwise.
struct SpriteFileLayout {
    size_t offset = 0;
    size_t recordSize = SpriteBytes;
    int count = 0;
    std::string error;
    std::string otherReading;
};

// The record size of an import: by the length (64 when both fit), or as the user chose.
enum class SpriteRecordSize { ByLength, Full64, Short63 };

// The layout by the file's extension (case does not matter): ".prg" has a 2-byte load address in front; ".zsb"
// (a sprite bank) leaves out its trailing empty slots, which are the slots never stored; anything else (".bin",
// ".spr", ".raw") is raw sprites. A length that is a whole number of 64-byte sprites is read as such; else one
// of 63-byte sprites is read as HiRes sprites in colour 1; else the file is refused. A chosen size that the length
// does not fit is refused. A ".prg" whose data would run past $FFFF is refused.
SpriteFileLayout SpriteFileLayoutOf(const std::vector<uint8_t>& bytes, const std::string& fileName,
                                    SpriteRecordSize size = SpriteRecordSize::ByLength);

// What a new object takes that the file does not hold.
struct ImportSettings {
    int multicolour2 = 0;  // c64Color2 of the Multi sprites
    int multicolour3 = 0;  // c64Color3
    SpriteRecordSize recordSize = SpriteRecordSize::ByLength;
};

struct ImportResult {
    std::string error;  // names the file and the reason; empty on success
    int object = -1;    // the new object's index
    int count = 0;      // sprites imported

    bool ok() const { return error.empty(); }
};

// Reads the sprites of `fileName` (only its name and extension are used) from `bytes` into a new object named
// after the file, made the current one: its sprites take the lowest free slots in file order, laid out in rows of
// 8 touching sprites, each with the colour (low nibble) and mode (bit 7: Multi) of its 64th byte. The new object
// has no design frames. Refused with nothing changed: an empty file, a length that is no whole number of sprites,
// no free object, more sprites than free slots.
ImportResult ImportSprites(SpriteModel& model, const std::vector<uint8_t>& bytes, const std::string& fileName,
                           const ImportSettings& settings = {});

// The whole file, or an error naming it: unreadable, or longer than MaxImportFileSize.
struct FileBytes {
    std::vector<uint8_t> bytes;
    std::string error;
};
FileBytes ReadImportFile(const std::string& path);

}  // namespace zorp
