#include "tables/ValueTable.h"

#include <gtest/gtest.h>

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

TEST(ValueTable, LimitsShownWithFifteenDigitsAndTheUsersSeparator)
{
    struct Row { const char* name; double value; char separator; const char* shown; };
    const std::vector<Row> rows = {
        {"default xmin, comma", -3.14f, ',', "-3,14000010490417"},
        {"default xmax, point", 3.14f, '.', "3.14000010490417"},
        {"whole number", 20.0, ',', "20"},
        {"typed half", StoredLimit(-20.5), ',', "-20,5"},
        {"zero", 0.0, ',', "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatGeneral15(row.value, row.separator), row.shown);
    }
    EXPECT_EQ(StoredLimit(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(StoredLimit(-1e300), -std::numeric_limits<float>::infinity());
}
