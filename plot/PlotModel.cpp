#include "plot/PlotModel.h"

#include <algorithm>
#include <cmath>

namespace zorp {

namespace {

// Rows this far off the picture are held here: the visible part of every segment stays the same
// and no line is drawn across millions of pixels.
constexpr double FarRow = 32767.0;

}  // namespace

PlotRows PlotModel::computeRows(std::string_view form, const double xMin, const double xMax, int width, int height)
{
    PlotRows plot;
    AddLog("Generowanie wykresu..");
    const int w = std::max(width, 0);
    plot.step = CheckedFloat(CheckedFloat(xMax - xMin) / w);
    // x of column i is xMin + i * step with the product kept exact and one rounding: the middle column of a
    // symmetric range such as -3.14..3.14 then lies just off zero and gets the vertical axis, while columns
    // that hit zero exactly (-160..160) get none.
    const auto columnX = [&](int i) { return CheckedFloat(std::fma(static_cast<double>(i), plot.step, xMin)); };
    const auto evaluateAt = [&](double x) {
        evaluatorState().currentX = x;
        return CheckedFloat(liczto(form));
    };

    AddLog("Szukanie min max");
    double ymin = 0.0, ymax = 0.0;
    for (int i = 0; i < w; ++i) {
        const double v = evaluateAt(columnX(i));
        ymin = std::min(ymin, v);
        ymax = std::max(ymax, v);
    }
    plot.labelValue = ymax;
    const double m = std::max(std::fabs(std::trunc(ymin)), std::fabs(std::trunc(ymax)));
    plot.scale = CheckedFloat(2.0 * m / height);
    if (!(plot.scale > plot.step))
        plot.scale = plot.step;

    plot.axisRow = height / 2;
    const auto rowOf = [&](double v) {
        const double row = std::trunc(CheckedFloat(height - CheckedFloat(CheckedQuotient(v, plot.scale) + plot.axisRow)));
        return static_cast<int>(std::clamp(row, -FarRow, FarRow + height));
    };
    plot.startRow = rowOf(evaluateAt(xMin));
    plot.rows.resize(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i) {
        const double x = columnX(i);
        plot.rows[static_cast<size_t>(i)] = rowOf(evaluateAt(x));
        if (plot.axisColumn < 0 && x > 0 && x - plot.step < 0)
            plot.axisColumn = i;
    }
    return plot;
}

}  // namespace zorp
