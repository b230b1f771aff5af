// The plot component: an image control that draws the graph of the session's formula over its X range.
#pragma once
#include "document/Session.h"
#include "plot/PlotModel.h"
#include "widgets/ImageControl.h"

namespace zorp {

// The user's decimal separator ('.' when the locale's is not a single ASCII character).
char userDecimalSeparator();

// The evaluator (liczto, isoperand, ... AddLog) and the pixel rows come from PlotModel; this class draws
// them. The formula and the X range are not the component's own: it shows a PlotSettings of the session
// (the defaults until one is given) and reads them from there when it draws. For callers that need the
// formula's values, FormulaEvaluator::Evaluate(x) computes the formula of the last PokazWykres at any x.
class TWykres : public ImageControl, public PlotModel {
    Q_OBJECT
public:
    explicit TWykres(QWidget* parent = nullptr, const QString& name = {}, const QRect& geometry = {});

    // The plot settings this component shows from now on; they must outlive it.
    void show(const PlotSettings& settings) { shown_ = &settings; }

    // What the shown settings hand to the plot: the formula and the X range of the last "Draw function".
    const std::string& Rownanie() const { return shown().Rownanie; }
    double var_xMin() const { return shown().var_xMin; }
    double var_xMax() const { return shown().var_xMax; }

    // Analyses Rownanie and, when the formula can be drawn, draws it. An unbalanced formula or one with
    // more than 9 tokens draws nothing and says nothing; every other failure is an exception.
    void PokazWykres();

    // Draws the graph of a rewritten form over what the picture holds (the caller clears it): both passes
    // are computed before the first pixel is drawn, so a failing formula leaves the picture as it was.
    void RysujWykres(const std::string& form);

private:
    const PlotSettings& shown() const;

    const PlotSettings* shown_ = nullptr;
};

}  // namespace zorp
