#include "document/ValueTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace zorp;

TEST(ValueTable, Table1DefaultsKeepTheLimitsAsFloats)
{
    ValueTables tables;
    SetTable1Defaults(tables[0]);
    const ValueTable& t = tables[0];
    EXPECT_EQ(t.length, 256);
    EXPECT_EQ(t.formula, "sin(x)");
    EXPECT_EQ(static_cast<double>(t.xmin), -3.1400001049041748);
    EXPECT_EQ(static_cast<double>(t.xmax), 3.1400001049041748);
    EXPECT_FALSE(t.ponly);
    EXPECT_EQ(t.omin, 50);
    EXPECT_EQ(t.omax, 224);
    EXPECT_TRUE(t.invert);
    EXPECT_EQ(t.vstart, 0);
    EXPECT_EQ(t.vend, 190);
    EXPECT_FALSE(t.approx);
    EXPECT_EQ(t.offs, 0);
    for (int v : t.values)
        ASSERT_EQ(v, 0);
    // the other tables start empty
    EXPECT_EQ(tables[1].length, 0);
    EXPECT_EQ(tables[1].formula, "");
    EXPECT_FALSE(tables[1].invert);
}

TEST(ValueTable, TypedLimitsKeptAsFloats)
{
    EXPECT_EQ(StoredLimit(-20.5), -20.5f);
    EXPECT_EQ(StoredLimit(0.1), 0.1f);
    EXPECT_EQ(StoredLimit(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(StoredLimit(-1e300), -std::numeric_limits<float>::infinity());
}

TEST(ValueTable, LimitsUpToTheRoundingBoundaryBecomeTheLargestFloat)
{
    constexpr float Largest = std::numeric_limits<float>::max();
    const double boundary = 3.4028235677973366e38;  // halfway to the next power of two
    const struct {
        double typed;
        bool fits;
        float stored;
    } rows[] = {
        {3.4028235e38, true, Largest},  // the usual 8-digit text of the largest float
        {-3.4028235e38, true, -Largest},
        {double{Largest}, true, Largest},
        {std::nextafter(boundary, 0.0), true, Largest},
        {-std::nextafter(boundary, 0.0), true, -Largest},
        {boundary, false, std::numeric_limits<float>::infinity()},
        {-1e39, false, -std::numeric_limits<float>::infinity()},
        {1.5e-46, true, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(LimitFits(row.typed), row.fits);
        EXPECT_EQ(StoredLimit(row.typed), row.stored);
    }
    EXPECT_EQ(LimitRangeMessage("X min.", "-1e39"),
              "X min. -1e39 is beyond the range of a 32-bit float (-3.4028235e38..3.4028235e38). Nothing was stored.");
}

namespace zorp {
namespace {

TEST(ValueTable, SelectorTextNamesATableInAnyCase)
{
    const struct {
        const char* text;
        int index;
    } rows[] = {{"Table 1", 0}, {"table 6", 5}, {"TABLE 3", 2}, {"Table 7", -1}, {"Table 0", -1}, {"Table 1 ", -1}, {"", -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TableIndexByName(row.text), row.index);
    }
}

}  // namespace
}  // namespace zorp
