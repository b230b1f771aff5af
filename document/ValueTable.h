// The six value tables of the table generator: up to 1024 entries each, with the settings that made them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zorp {

constexpr int TableCount = 6;
constexpr int TableCapacity = 1024;

struct ValueTable {
    int32_t length = 0;                         // number of valid entries n ("Length")
    std::array<int32_t, TableCapacity> values{};
    std::string formula;                        // stored by "Draw function"
    float xmin = 0.0f;                          // X range stored by "Draw function", kept as 32-bit floats
    float xmax = 0.0f;
    bool ponly = false;                         // "Positive only": stored and shown, no other effect
    int32_t omin = 0;                           // output range
    int32_t omax = 0;
    bool invert = false;
    int32_t vstart = 0;                         // Start/End correction
    int32_t vend = 0;
    bool approx = false;                        // "Use": apply the Start/End correction
    int32_t offs = 0;                           // added to inverted outputs
    bool operator==(const ValueTable&) const = default;
};

using ValueTables = std::array<ValueTable, TableCount>;

// The table a selector text names: "Table 1".."Table 6" in any case; -1 for any other text.
int TableIndexByName(const std::string& name);

// Table 1 as a run starts: sin(x) over -3.14..3.14, output 50..224 inverted, 256 entries still 0.
void SetTable1Defaults(ValueTable& table);

// Whether a typed X limit has a nearest 32-bit float: up to the rounding boundary past the largest float
// (3.4028235e38, the usual 8-digit text of that float, rounds down to it), not NaN.
bool LimitFits(double value);
// "X min. -1e39 is beyond the range of a 32-bit float (-3.4028235e38..3.4028235e38). Nothing was stored."
std::string LimitRangeMessage(const std::string& caption, const std::string& text);
// A typed X limit stored the way the table keeps it: the nearest 32-bit float. For a value LimitFits refuses:
// infinity of its sign (NaN stays NaN).
float StoredLimit(double value);

}  // namespace zorp
