// The two table files: the raw ".ztb" (load address $1000, low plane, high plane) and the table program
// (the "tbldisp.prg" displayer image with its four parameter bytes, then the two planes).
#pragma once
#include "document/ValueTable.h"
#include "export/DisplayerImage.h"
#include <cstdint>
#include <vector>

namespace zorp {

// Where the table program's parameters sit in the displayer image ($10FC..$10FF on the C64).
constexpr size_t TableParamSpriteOffset = 254;  // "Offset between sprites", low byte
constexpr size_t TableParamLengthLow = 255;     // n modulo 256
constexpr size_t TableParamLengthHigh = 256;    // n / 256
constexpr size_t TableParamSpriteCount = 257;   // "Sprites" 1..8

// The entries a file carries: the table's length, held within 0..TableCapacity.
int FileEntryCount(const ValueTable& table);

// Entry i's two bytes: low = the low byte of its two's complement, high = (entry / 256, toward zero) modulo 256.
// 300 gives 2C 01, -1 gives FF 00.
uint8_t LowPlaneByte(int32_t entry);
uint8_t HighPlaneByte(int32_t entry);

// "Save table": 00 10, the n low bytes, the n high bytes (2 + 2n bytes).
std::vector<uint8_t> RawTableBytes(const ValueTable& table);

// "Save table with displayer": the 258-byte displayer image `image` (as read from "tbldisp.prg", 0x01 where the
// file had no byte) with its last four bytes replaced by the parameters, then the n low bytes and the n high bytes
// (258 + 2n bytes).
//   spriteOffset  the integer in "Offset between sprites"; its low byte goes to offset 254
//   spriteCount   the position of the "Sprites" track bar (1..8); its low byte goes to offset 257
// Offsets 255 and 256 hold n = the table's length (0..1024) as low byte and high byte.
std::vector<uint8_t> TableProgramBytes(const DisplayerImage& image, const ValueTable& table, int spriteOffset,
                                       int spriteCount);

}  // namespace zorp
