#include "tables/Generation.h"
#include "plot/Evaluator.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zorp;

namespace {

ValueTable settings(int length, int omin, int omax, bool invert, int offs, bool approx = false, int vstart = 0,
                    int vend = 0)
{
    ValueTable t;
    t.length = length;
    t.omin = omin;
    t.omax = omax;
    t.invert = invert;
    t.offs = offs;
    t.approx = approx;
    t.vstart = vstart;
    t.vend = vend;
    return t;
}

const SampleFunction constant = [](double) { return 0.7; };

}  // namespace

TEST(Generation, ConstantFormulaGivesZeroOrMaxPlusOffset)
{
    ValueTable plain = settings(256, 50, 224, false, 2);
    GenerateValues(plain, -3.14, 3.14, constant);
    ValueTable inverted = settings(256, 50, 224, true, 2);
    GenerateValues(inverted, -3.14, 3.14, constant);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(plain.values[i], 0) << i;
        ASSERT_EQ(inverted.values[i], 226) << i;
    }
}

TEST(Generation, SamplesSpanTheOutputRange)
{
    // x runs 0..4: the identity rises from 0 to the full range, inverted it falls from omax + offset
    ValueTable plain = settings(5, 10, 90, false, 5);
    GenerateValues(plain, 0.0, 5.0, [](double x) { return x; });
    ValueTable inverted = settings(5, 10, 90, true, 5);
    GenerateValues(inverted, 0.0, 5.0, [](double x) { return x; });
    const std::vector<int> rising = {0, 20, 40, 60, 80};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(plain.values[i], rising[i]) << i;
        EXPECT_EQ(inverted.values[i], 95 - rising[i]) << i;
    }
}

TEST(Generation, StartEndRampDividesByTheLength)
{
    ValueTable t = settings(256, 50, 224, false, 0, true, 0, 190);
    GenerateValues(t, -3.14, 3.14, constant);
    EXPECT_EQ(t.values[0], 0);
    EXPECT_EQ(t.values[128], 95);
    EXPECT_EQ(t.values[255], 189);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t.values[i], static_cast<int>(std::floor(i * 190.0 / 256))) << i;
}

TEST(Generation, CorrectionMirrorsNegativeEntries)
{
    // entries 0 everywhere, Start 10, End -30: the ramp passes below zero and comes back positive
    ValueTable t = settings(4, 0, 100, false, 0, true, 10, -30);
    GenerateValues(t, 0.0, 1.0, constant);
    EXPECT_EQ(std::vector<int>(t.values.begin(), t.values.begin() + 4), (std::vector<int>{10, 0, 10, 20}));
}

TEST(Generation, ShortLengthLeavesLaterEntries)
{
    ValueTable t = settings(16, 0, 100, true, 0);
    t.values.fill(-7);
    GenerateValues(t, 0.0, 1.0, constant);
    EXPECT_EQ(t.values[15], 100);
    EXPECT_EQ(t.values[16], -7);
    EXPECT_EQ(t.values[1023], -7);
}

TEST(Generation, LengthOutsideTheTableIsRefusedUntouched)
{
    for (int length : {0, -1, 1025, 100000}) {
        SCOPED_TRACE(length);
        ValueTable t = settings(length, 0, 100, true, 0);
        t.values.fill(3);
        int calls = 0;
        try {
            GenerateValues(t, 0.0, 1.0, [&](double) { ++calls; return 1.0; });
            FAIL() << "not refused";
        } catch (const TableError& error) {
            EXPECT_NE(std::string(error.what()).find("1..1024"), std::string::npos) << error.what();
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(t.values[0], 3);
    }
    EXPECT_TRUE(LengthAllowed(1));
    EXPECT_TRUE(LengthAllowed(1024));
}

TEST(Generation, SampleErrorChangesNoEntry)
{
    ValueTable t = settings(8, 0, 100, false, 0);
    t.values.fill(9);
    EXPECT_THROW(GenerateValues(t, 0.0, 8.0,
                                [](double x) {
                                    if (x > 4)
                                        throw std::runtime_error("Floating point division by zero");
                                    return x;
                                }),
                 std::runtime_error);
    EXPECT_EQ(t.values[0], 9);
}

TEST(Generation, ArithmeticFaultsAreReportedAsThePlotReportsThemAndChangeNoEntry)
{
    // x*1e307 over -10..10: every sample is a finite double, their range is not
    const struct {
        const char* name;
        SampleFunction sample;
        const char* message;
        double xMin = -10;
        double xMax = 10;
        int length = 256;
    } rows[] = {
        {"range beyond a double", [](double x) { return x * 1e307; }, "Floating point overflow"},
        {"an infinite sample", [](double x) { return x > 0 ? HUGE_VAL : x; }, "Floating point overflow"},
        {"a NaN sample", [](double x) { return x > 0 ? std::nan("") : x; }, "Invalid floating point operation"},
        // X -1e308..1e308: the step overflows before any sample
        {"a step beyond a double", [](double) { return 0.0; }, "Floating point overflow", -1e308, 1e308, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ValueTable table = settings(row.length, 50, 224, true, 2);
        table.values.fill(7);
        try {
            GenerateValues(table, row.xMin, row.xMax, row.sample);
            ADD_FAILURE() << "no error";
        } catch (const MathError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
        for (int i = 0; i < TableCapacity; ++i)
            ASSERT_EQ(table.values[i], 7) << i;
    }
}

TEST(Generation, SamplesTakenAtTheStepFromXMin)
{
    std::vector<double> xs;
    ValueTable t = settings(4, 0, 10, false, 0);
    GenerateValues(t, -2.0, 2.0, [&](double x) { xs.push_back(x); return x; });
    EXPECT_EQ(xs, (std::vector<double>{-2.0, -1.0, 0.0, 1.0}));
}

TEST(Generation, ExtremeSettingsStayDefined)
{
    ValueTable t = settings(3, INT32_MIN, INT32_MAX, true, INT32_MAX, true, INT32_MIN, INT32_MAX);
    GenerateValues(t, 0.0, 1.0, [](double x) { return x * 1e308; });
    SUCCEED();  // under the sanitizers: no overflow on the way
}
