// The GUI-free half of the plot component: its properties and the pixel rows of a formula's graph.
#pragma once
#include "model/Records.h"
#include "plot/Evaluator.h"
#include <string>
#include <vector>

namespace zorp {

constexpr PcColor clNavy = 0x800000;
constexpr PcColor clBlack = 0x000000;

// Where the graph of a rewritten form lies on a W x H picture; every column is evaluated in two passes.
struct PlotRows {
    double step = 0.0;        // formula units per column
    double scale = 0.0;       // formula units per pixel row
    double labelValue = 0.0;  // the largest value, at least 0: the "max Y = " label
    int axisRow = 0;          // the horizontal axis, H div 2
    int startRow = 0;         // where the curve starts, left of column 0
    std::vector<int> rows;    // the curve's row in each column 0..W-1 (far-off rows are held near the picture)
    int axisColumn = -1;      // the first column right of zero (vertical axis and label), or -1
};

class PlotModel : public FormulaEvaluator {
public:
    PcColor kolor_lini = clNavy;   // colour of the curve
    int grubosc_lini = 2;          // pen width of the curve
    PcColor kolor_osi = clBlack;   // colour of the axes and of the label's pen

    // Plain accessors: a setter only stores, nothing is redrawn.
    PcColor get_kolor_lini() const { return kolor_lini; }
    void set_kolor_lini(PcColor value) { kolor_lini = value; }
    int get_grubosc_lini() const { return grubosc_lini; }
    void set_grubosc_lini(int value) { grubosc_lini = value; }
    PcColor get_kolor_osi() const { return kolor_osi; }
    void set_kolor_osi(PcColor value) { kolor_osi = value; }
    double get_a() const { return var_a; }
    void set_a(double value) { var_a = value; }
    double get_b() const { return var_b; }
    void set_b(double value) { var_b = value; }
    double get_c() const { return var_c; }
    void set_c(double value) { var_c = value; }
    double get_d() const { return var_d; }
    void set_d(double value) { var_d = value; }
    double get_pi() const { return var_pi; }
    void set_pi(double value) { var_pi = value; }
    double get_e() const { return var_e; }
    void set_e(double value) { var_e = value; }

    // Both passes over the columns xMin..xMax of a width x height picture: the first finds the range (which always
    // includes 0) and the scale, the second the rows. Throws as the evaluator does, and MathError for the
    // arithmetic of the scale (a zero X range with |v| < 1 everywhere divides by a zero scale).
    PlotRows computeRows(std::string_view form, double xMin, double xMax, int width, int height);
};

}  // namespace zorp
