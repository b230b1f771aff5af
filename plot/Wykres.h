// The plot component: an image control that draws the graph of its formula over its X range.
#pragma once
#include "plot/PlotModel.h"
#include "widgets/ImageControl.h"

namespace zorp {

// The user's decimal separator ('.' when the locale's is not a single ASCII character).
char userDecimalSeparator();

// The properties, the evaluator (liczto, isoperand, ... AddLog) and the pixel rows come from PlotModel;
// this class draws them. For callers that need the formula's values, FormulaEvaluator::Evaluate(x)
// computes the formula of the last PokazWykres at any x (var_xMin and var_xMax give the range drawn).
class TWykres : public ImageControl, public PlotModel {
    Q_OBJECT
public:
    explicit TWykres(QWidget* parent = nullptr, const QString& name = {}, const QRect& geometry = {});

    // Analyses Rownanie and, when the formula can be drawn, draws it. An unbalanced formula or one with
    // more than 9 tokens draws nothing and says nothing; every other failure is an exception.
    void PokazWykres();

    // Draws the graph of a rewritten form over what the picture holds (the caller clears it): both passes
    // are computed before the first pixel is drawn, so a failing formula leaves the picture as it was.
    void RysujWykres(const std::string& form);
};

}  // namespace zorp
