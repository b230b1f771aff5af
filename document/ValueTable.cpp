/*
 * Finds a table by its selector text, sets the first table's starting values and narrows double
 * limits to 32-bit floats. LimitFits and StoredLimit share one boundary, so a value the first
 * accepts is stored finite by the second.
 */
#include "document/ValueTable.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>

namespace zorp {

int TableIndexByName(const std::string& name)
{
    for (int t = 0; t < TableCount; ++t) {
        const std::string listed = "Table " + std::to_string(t + 1);
        // Lengths must match too, so "table 1" gives 0 but "Table 1 " gives -1. The casts matter
        // because tolower is undefined for negative char values.
        if (std::ranges::equal(name, listed, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return t;
    }
    return -1;
}

void SetTable1Defaults(ValueTable& table)
{
    table.length = 256;
    table.formula = "sin(x)";
    table.xmin = -3.14f;
    table.xmax = 3.14f;
    table.ponly = false;
    table.omin = 50;
    table.omax = 224;
    table.invert = true;
    table.vstart = 0;
    table.vend = 190;
    table.approx = false;
    table.offs = 0;
}

namespace {
// Halfway between the largest float and the next power of two: values below it round to the largest float.
constexpr double FloatRoundingBoundary = 3.4028235677973366e38;  // FLT_MAX + 2^103
}  // namespace

// A comparison with NaN is false, so NaN is refused without a test of its own.
bool LimitFits(double value) { return std::fabs(value) < FloatRoundingBoundary; }

std::string LimitRangeMessage(const std::string& caption, const std::string& text)
{
    return caption + " " + text + " is beyond the range of a 32-bit float (-3.4028235e38..3.4028235e38). " +
           "Nothing was stored.";
}

float StoredLimit(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (!LimitFits(value))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    // Values between the largest float and the boundary, such as 3.4028235e38, are pinned here so
    // the cast below only sees values in range.
    if (std::fabs(value) > FLT_MAX)
        return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

}  // namespace zorp
