#include "tables/ValueTable.h"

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
