/*
 * Draws the graph of a formula onto an image control. PokazWykres analyses the text from the shown
 * settings and, if it is ready, hands the rewritten form to RysujWykres, which has computeRows
 * work out the pixel rows and then paints the horizontal axis, the curve and, on the way, the
 * vertical axis with its label.
 */
#include "plot/Wykres.h"

#include "model/NumberText.h"

#include <QLocale>

namespace zorp {

char userDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

TWykres::TWykres(QWidget* parent, const QString& name, const QRect& geometry) : ImageControl(parent, name, geometry)
{
    decimalSeparator = userDecimalSeparator();
}

const PlotSettings& TWykres::shown() const
{
    // One set of defaults serves every component that has had no show call.
    static const PlotSettings defaults;
    return shown_ ? *shown_ : defaults;
}

void TWykres::PokazWykres()
{
    if (Analyse(Rownanie()) == AnalysisResult::Ready)
        RysujWykres(evaluatorState().rewrittenForm);
}

void TWykres::RysujWykres(const std::string& form)
{
    Canvas canvas = this->canvas();
    const PlotRows plot = computeRows(form, var_xMin(), var_xMax(), canvas.width(), canvas.height());
    const int w = canvas.width(), h = canvas.height();

    canvas.penWidth = 1;
    canvas.penColor = kolor_osi;
    canvas.moveTo(0, plot.axisRow);
    canvas.lineTo(w, plot.axisRow);

    canvas.penColor = kolor_lini;
    canvas.penWidth = grubosc_lini;
    canvas.moveTo(0, plot.startRow);
    for (int i = 0; i < w; ++i) {
        const int row = plot.rows[static_cast<size_t>(i)];
        canvas.lineTo(i, row);
        // The vertical axis interrupts the curve, so pen and position are put back afterwards;
        // otherwise the next segment would start at the axis end in the axis colour. An axisColumn
        // of -1 matches no i.
        if (i == plot.axisColumn) {
            canvas.penWidth = 1;
            canvas.penColor = kolor_osi;
            canvas.textOut(i + 3, 0, "max Y = " + QString::fromStdString(formatFixed3(plot.labelValue, decimalSeparator)));
            canvas.moveTo(i, 0);
            canvas.lineTo(i, h);
            canvas.penColor = kolor_lini;
            canvas.penWidth = grubosc_lini;
            canvas.moveTo(i, row);
        }
    }
    update();
}

}  // namespace zorp
