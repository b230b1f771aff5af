/*
 * Serialises a value table as two byte planes, the low bytes and then the high bytes, behind
 * either a load address or a displayer image. Both builders use the same clamped entry count, so
 * the planes and the length parameter agree.
 */
#include "export/TableFiles.h"

#include <algorithm>

namespace zorp {

namespace {

void appendPlanes(std::vector<uint8_t>& bytes, const ValueTable& table)
{
    const int n = FileEntryCount(table);
    for (int i = 0; i < n; ++i)
        bytes.push_back(LowPlaneByte(table.values[i]));
    for (int i = 0; i < n; ++i)
        bytes.push_back(HighPlaneByte(table.values[i]));
}

}  // namespace

int FileEntryCount(const ValueTable& table) { return std::clamp(table.length, 0, TableCapacity); }

uint8_t LowPlaneByte(int32_t entry) { return static_cast<uint8_t>(static_cast<uint32_t>(entry)); }
// Division truncates toward zero, unlike a shift: -300 / 256 is -1, stored as FF beside the low
// byte D4. Shifting right by 8 would give -2 and FE.
uint8_t HighPlaneByte(int32_t entry) { return static_cast<uint8_t>(static_cast<uint32_t>(entry / 256)); }

std::vector<uint8_t> RawTableBytes(const ValueTable& table)
{
    std::vector<uint8_t> bytes = {0x00, 0x10};
    bytes.reserve(2 + 2 * FileEntryCount(table));
    appendPlanes(bytes, table);
    return bytes;
}

std::vector<uint8_t> TableProgramBytes(const DisplayerImage& image, const ValueTable& table, int spriteOffset,
                                       int spriteCount)
{
    const int n = FileEntryCount(table);
    std::vector<uint8_t> bytes(image.begin(), image.end());
    bytes[TableParamSpriteOffset] = static_cast<uint8_t>(static_cast<unsigned>(spriteOffset));
    // A full table of 1024 entries gives low byte 0 and high byte 4.
    bytes[TableParamLengthLow] = static_cast<uint8_t>(n % 256);
    bytes[TableParamLengthHigh] = static_cast<uint8_t>(n / 256);
    bytes[TableParamSpriteCount] = static_cast<uint8_t>(static_cast<unsigned>(spriteCount));
    bytes.reserve(DisplayerImageSize + 2 * n);
    appendPlanes(bytes, table);
    return bytes;
}

}  // namespace zorp
