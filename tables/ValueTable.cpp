#include "tables/ValueTable.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace zorp {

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

float StoredLimit(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace zorp
