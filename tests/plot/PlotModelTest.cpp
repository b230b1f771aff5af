// The rows, scale, axes and label of a formula's graph, computed without a picture.
#include "model/NumberText.h"
#include "plot/PlotModel.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

using namespace zorp;

namespace {

PlotRows plotOf(const char* formula, double xMin, double xMax, int width = 320, int height = 200)
{
    PlotModel plot;
    EXPECT_EQ(plot.Analyse(formula), AnalysisResult::Ready);
    return plot.computeRows(plot.evaluatorState().rewrittenForm, xMin, xMax, width, height);
}

}  // namespace

TEST(PlotModel, StartsWithTheComponentDefaults)
{
    PlotModel plot;
    EXPECT_EQ(plot.get_kolor_lini(), clNavy);
    EXPECT_EQ(plot.get_grubosc_lini(), 2);
    EXPECT_EQ(plot.get_kolor_osi(), clBlack);
    EXPECT_EQ(plot.get_a(), 1.0);
    EXPECT_EQ(plot.get_b(), 1.0);
    EXPECT_EQ(plot.get_c(), 1.0);
    EXPECT_EQ(plot.get_d(), 0.32);
    EXPECT_EQ(plot.get_pi(), 3.0);
    EXPECT_EQ(plot.get_e(), 2.17);
    plot.set_d(2.0);
    EXPECT_EQ(plot.var_d, 2.0);
}

TEST(PlotModel, SineOverOnePeriodIsDrawnAtTheColumnScale)
{
    const PlotRows plot = plotOf("sin(x)", -3.14, 3.14);
    EXPECT_DOUBLE_EQ(plot.step, 6.28 / 320);
    EXPECT_DOUBLE_EQ(plot.scale, plot.step);  // |v| < 1 everywhere
    EXPECT_EQ(plot.axisRow, 100);
    EXPECT_EQ(plot.startRow, 100);
    ASSERT_EQ(plot.rows.size(), 320u);
    EXPECT_EQ(plot.rows[0], 100);
    EXPECT_EQ(*std::min_element(plot.rows.begin(), plot.rows.end()), 49);   // about 51 rows above the middle
    EXPECT_EQ(*std::max_element(plot.rows.begin(), plot.rows.end()), 150);  // and 50 below
    EXPECT_EQ(plot.rows[80], 150);  // x = -1.57: sin is -1, below the middle
    EXPECT_EQ(plot.rows[240], 49);  // x = 1.57: sin is 1, above it
    EXPECT_EQ(formatFixed3(plot.labelValue, '.'), "1.000");
    EXPECT_EQ(plot.axisColumn, 161);
}

TEST(PlotModel, SquareReachesTheTopRowAtTheLeftEnd)
{
    const PlotRows plot = plotOf("x*x", -6, 3.14);
    EXPECT_DOUBLE_EQ(plot.scale, 0.36);  // M = 36
    EXPECT_EQ(plot.startRow, 0);
    EXPECT_EQ(plot.rows[0], 0);
    EXPECT_EQ(plot.rows[319], 200 - 27 - 100);  // 3.11^2 / 0.36 = 26.9
    EXPECT_EQ(formatFixed3(plot.labelValue, '.'), "36.000");
    EXPECT_EQ(plot.axisColumn, 211);  // the first x > 0: -6 + 211 * 9.14 / 320
}

TEST(PlotModel, VerticalAxisOnlyWhereAColumnLiesJustRightOfZero)
{
    struct Row { const char* name; double xMin, xMax; int axisColumn; };
    const std::vector<Row> rows = {
        {"range right of zero", 1, 5, -1},
        {"range left of zero", -5, -1, -1},
        {"column 160 exactly on zero", -160, 160, -1},
        {"reversed range", 3, -3, -1},
        {"crossing zero between columns", -100.5, 219.5, 101},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(plotOf("x", row.xMin, row.xMax).axisColumn, row.axisColumn);
    }
}

TEST(PlotModel, NegativeFormulaIsLabelledWithZero)
{
    const PlotRows plot = plotOf("-x*x-1", -3, 3);
    EXPECT_EQ(plot.labelValue, 0.0);
    EXPECT_EQ(formatFixed3(plot.labelValue, ','), "0,000");
    EXPECT_GE(plot.axisColumn, 0);
}

TEST(PlotModel, ZeroRangeIsFlatOrAnArithmeticError)
{
    EXPECT_EQ(plotOf("x", 2, 2).rows, std::vector<int>(320, 200 - 100 - 100));  // M = 2: scale 0.02
    EXPECT_THROW(plotOf("sin(x)", 1, 1), MathError);   // scale 0: division by zero
    EXPECT_THROW(plotOf("sin(x)", 0, 0), MathError);   // 0 / 0
    EXPECT_THROW(plotOf("x", -1e308, 1e308), MathError);  // the step overflows
}

TEST(PlotModel, FarRowsStayNearThePicture)
{
    const PlotRows plot = plotOf("sin(x)*1000000", -1e-9, 1e-9);
    for (const int row : plot.rows) {
        EXPECT_GE(row, -32767);
        EXPECT_LE(row, 32767 + 200);
    }
}
