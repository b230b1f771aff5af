// The formula evaluator of the plot component: analysis into operators and argument tokens, then a strictly
// left-to-right calculation with no operator precedence. No Qt.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

// Floating-point division by zero, overflow or an invalid operation met while computing a formula.
class MathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arithmetic's traps, raised where the hardware would trap with zero-divide, overflow and invalid operation
// enabled: a NaN result is an invalid operation, an infinite one an overflow. Used by the formula, the plot and the
// table generation, so each reports a fault with the same words.
double CheckedFloat(double result);
// a / b with the traps: b == 0 is a division by zero (0 / 0 and NaN / 0 an invalid operation).
double CheckedQuotient(double a, double b);

// The formula was read past its end (the empty formula, a "(" with no ")" after it).
class RangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The evaluator's working state: the tokens and the rewritten form of the last analysis. Each evaluator (each
// plot component) has its own.
struct EvaluatorState {
    static constexpr int ArgumentSlots = 30;
    // Entry k (k >= 1) holds the k-th argument token of the last analysed formula; entry 0 stays empty.
    // Entries past the last formula's tokens keep the tokens of earlier formulas.
    std::array<std::string, ArgumentSlots> _argumenty;
    int argumentCount = 0;          // tokens found by the last analysis (written, read by nothing)
    std::string rewrittenForm;      // the last rewritten formula: one digit per token
    std::array<double, 4> variables{};  // "a".."d", copied from the properties when an analysis starts
    double currentX = 0.0;          // the argument "x", set before every evaluation
};

// What the analysis of a formula found.
enum class AnalysisResult {
    Ready,             // at most 9 tokens, brackets balanced: the rewritten form can be drawn
    Unbalanced,        // the counts of "(" and ")" differ; nothing is drawn, no message
    TooManyArguments,  // a 10th token; nothing is drawn, no message
};

// The formula half of the plot component: its variables, constants and formula, the token tests,
// the analysis and the evaluation. Every failure is an exception the caller's error box shows:
// MathError, RangeError, or ConvertError (model/Convert.h) for a token or digit that is no number.
class FormulaEvaluator {
public:
    static constexpr int MaxArguments = 9;
    static constexpr const char* DefaultFormula = "sin(x*e)+(sin(x*x)-cos(x/d))";

    double var_a = 1.0;
    double var_b = 1.0;
    double var_c = 1.0;
    double var_d = 0.32;
    double var_pi = 3.0;   // the value the plots were made with, not 3.14159
    double var_e = 2.17;   // likewise, not 2.71828
    // The user's decimal separator for numbers in formulas and for the number texts of the trace.
    char decimalSeparator = '.';

    static bool isoperand(std::string_view s);   // "(" ")" "+" "-" "*" "/" "^"
    static bool isfunction(std::string_view s);  // "sin" "cos" "tg" "ctg"
    static bool isvariable(std::string_view s);  // "a" "b" "c" "d"
    static bool isconstans(std::string_view s);  // "pi" "e" "x" (the argument counts as a constant)
    // "pi" -> var_pi, "e" -> var_e, "x" -> the current x, anything else -> 1.0.
    double setconstans(std::string_view s) const;

    // The trace sink: every analysis and evaluation step reports here; the messages are discarded.
    void AddLog(std::string_view) const {}

    // The analysis of a formula (the first half of drawing): copies var_a..var_d into the variable table,
    // stores the tokens in _argumenty and writes the rewritten form. Throws RangeError for an empty formula.
    AnalysisResult Analyse(std::string_view formula);

    // Computes a rewritten form (or a piece of one) for the current x, left to right.
    double liczto(std::string_view expr);

    // The formula of the last analysis at x: sets the current x and computes the rewritten form.
    // Before any analysis the rewritten form is empty and every x gives 0. Throws as liczto does.
    double Evaluate(double x);

    EvaluatorState& evaluatorState() { return state_; }
    const EvaluatorState& evaluatorState() const { return state_; }

private:
    EvaluatorState state_;
    // One bracketed piece under computation: its own accumulator, pending operator and function, its end.
    struct Piece {
        double q = 0.0;
        char pending = 0;           // 0: none, else the operator character, or 1: a function
        std::string_view function;  // the pending function's name
        size_t end = 0;             // position of the closing ")" (or the length of the whole form)
    };
    std::vector<uint32_t> matches_;  // per "(" of the form being computed: position of its ")" or -1
    std::vector<Piece> pieces_;
};

}  // namespace zorp
