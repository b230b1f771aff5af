// The object displayer program: the displayer image, the raster schedule as 6502 code behind it, and the sprites
// and the screen in VIC bank 1 ($4000..$7FFF), where all 256 slots can be sprites.
//
// Memory on the C64: $1A00..$1AFF the displayer (SYS6656); from $1B00 the schedule's code: first the set-up of
// every register as a frame begins (called once), then each raster interrupt's writes; sprite pointer p shows
// the 64 bytes at $4000 + 64p, and each shown sprite keeps its bank slot's number as its pointer (slot t at
// $4000 + 64t); the screen takes a 1 KB block of the bank ($4000 + $400k) that holds none of those slots, every
// cell showing a character whose 8 bytes are the zeros at screen + 1000 (behind the 1000 cells, before the
// pointers at screen + $3F8), so the text screen shows only its background. When every block holds a shown
// slot, the shown sprites are given pointers 0, 1, .. in list order of their slots instead and the screen takes
// the last block.
#pragma once
#include "export/DisplayerImage.h"
#include "export/RasterSchedule.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zorp {

constexpr uint16_t ObjectLoadAddress = 0x1A00;         // SYS6656
constexpr uint16_t ObjectScheduleAddress = 0x1B00;     // the schedule's code, up to the bank
constexpr uint16_t ObjectBankAddress = 0x4000;
constexpr uint8_t ObjectNextVector = 0xFB;             // zero-page word: the next interrupt's code

// An object the displayer cannot show; what() names the sprites and the raster line.
class ObjectProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program and what it is made of.
struct ObjectProgram {
    std::vector<uint8_t> bytes;      // empty when refused
    std::string refusal;
    std::vector<ScheduledSprite> sprites;  // the object's sprites in list order, as the VIC shows them
    RasterSchedule schedule;
    std::vector<uint16_t> entries;   // each interrupt's code
    uint16_t screen = 0;             // the screen's address
    uint16_t codeEnd = 0;            // the first address after the schedule's code
};

// The program for the current object, positions relative to its corner (moveToOrigin) or on the bitmap.
ObjectProgram BuildObjectProgram(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin);

// Its bytes; a refused object throws ObjectProgramError.
std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image);  // "Move to (0,0)"
std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin);

}  // namespace zorp
