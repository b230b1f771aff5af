/*
 * Computes text formulas in two stages that share one EvaluatorState. Analyse cuts the text into
 * tokens, stores them from slot 1 on and writes a short form in which one character stands for
 * each token; liczto then walks that form from left to right, looks the tokens up again and keeps
 * a running value per bracket. The formula 2+3*4 becomes 1+2*3 and gives (2+3)*4 = 20. Analyse has
 * to come first, since a digit means nothing without its token, but one analysis serves any number
 * of x values.
 */
#include "plot/Evaluator.h"

#include "model/Convert.h"
#include "model/NumberText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zorp {

namespace {

// Both markers share Piece::pending with the operator characters, so they must stay distinct from
// the characters in isOperatorChar.
constexpr char NoOperator = 0;
constexpr char FunctionPending = 1;  // a function name waits for its bracket
constexpr uint32_t NoMatch = std::numeric_limits<uint32_t>::max();

bool isOperatorChar(char c)
{
    return c == '(' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

[[noreturn]] void invalidOperation() { throw MathError("Invalid floating point operation"); }

// One operator applied to the accumulator; anything but the four arithmetic operators leaves it as it is.
double applyOperator(char op, double q, double v)
{
    switch (op) {
    case '*': return CheckedFloat(q * v);
    case '+': return CheckedFloat(q + v);
    case '-': return CheckedFloat(q - v);
    case '/': return CheckedQuotient(q, v);
    default: return q;
    }
}

}  // namespace

double CheckedFloat(double result)
{
    if (std::isnan(result))
        invalidOperation();
    if (std::isinf(result))
        throw MathError("Floating point overflow");
    return result;
}

double CheckedQuotient(double a, double b)
{
    // The zero divisor is caught before dividing: 1 / 0 would give infinity, which CheckedFloat
    // would report as an overflow.
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            invalidOperation();
        throw MathError("Floating point division by zero");
    }
    return CheckedFloat(a / b);
}

bool FormulaEvaluator::isoperand(std::string_view s) { return s.size() == 1 && isOperatorChar(s[0]); }

bool FormulaEvaluator::isfunction(std::string_view s) { return s == "sin" || s == "cos" || s == "tg" || s == "ctg"; }

bool FormulaEvaluator::isvariable(std::string_view s) { return s == "a" || s == "b" || s == "c" || s == "d"; }

bool FormulaEvaluator::isconstans(std::string_view s) { return s == "pi" || s == "e" || s == "x"; }

double FormulaEvaluator::setconstans(std::string_view s) const
{
    if (s == "pi")
        return var_pi;
    if (s == "e")
        return var_e;
    if (s == "x")
        return evaluatorState().currentX;
    return 1.0;
}

AnalysisResult FormulaEvaluator::Analyse(const std::string_view formula)
{
    EvaluatorState& state = evaluatorState();
    // The variables are copied here, so a change to var_a..var_d takes effect at the next
    // analysis, whereas setconstans reads var_pi and var_e at the moment of use.
    state.variables = {var_a, var_b, var_c, var_d};
    AddLog("-= Analiza rownania =- ");
    AddLog("=> Szukanie argumentow ");

    state.rewrittenForm.clear();
    const size_t length = formula.size();
    // The scan reads its first character before it looks at the length.
    if (length == 0)
        throw RangeError("Index out of range: the formula is empty");

    size_t i = 0;
    long long n = 1;
    do {
        char c = formula[i];
        if (c == ' ') {
            ++i;  // blanks are skipped only where a token or an operator would begin
        } else if (isOperatorChar(c)) {
            state.rewrittenForm += c;
            AddLog("operatorek jest..");
            ++i;
        } else {
            const size_t start = i;
            do {
                ++i;
                // At the end of the text c keeps the token's last character, so the length test is
                // what ends the loop.
                if (i < length)
                    c = formula[i];
            } while (!isOperatorChar(c) && i < length);
            const std::string_view token = formula.substr(start, i - start);
            // Tokens from the tenth on get the characters after '9', which no evaluation reads as digits.
            state.rewrittenForm += static_cast<char>(static_cast<unsigned char>((48 + n) & 0xFF));
            // Tokens beyond the table are not stored but still raise n, so the limit check below
            // sees them.
            if (n < EvaluatorState::ArgumentSlots)
                state._argumenty[static_cast<size_t>(n)] = token;
            AddLog("arg");
            AddLog(std::to_string(n));
            AddLog(token);
            ++n;
        }
    } while (i < length);

    // Only the totals are compared, so a wrong order such as ")(" passes here and makes liczto
    // throw. The form and the tokens have already been replaced when this returns Unbalanced.
    long long balance = 0;
    for (const char c : formula)
        balance += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (balance != 0) {
        AddLog("");
        AddLog(" Blad: nawiasy.");
        return AnalysisResult::Unbalanced;
    }

    state.argumentCount = static_cast<int>(std::min<long long>(n - 1, std::numeric_limits<int>::max()));
    AddLog("");
    AddLog("Ilosc znalezionych argumentow: ");
    AddLog(std::to_string(state.argumentCount));
    AddLog("Nowa postac rownania: ");
    AddLog(state.rewrittenForm);
    // n is one past the last token number: nine tokens leave 10 and pass, ten leave 11.
    if (n <= MaxArguments + 1)
        return AnalysisResult::Ready;
    AddLog("");
    AddLog("Za duzo argumentow! (max = 9)");
    return AnalysisResult::TooManyArguments;
}

double FormulaEvaluator::liczto(std::string_view expr)
{
    // Bracket positions are kept as uint32_t, with the largest value reserved for NoMatch.
    if (expr.size() >= NoMatch)
        throw RangeError("Index out of range: the formula is too long");
    const EvaluatorState& state = evaluatorState();

    // Every "(" with its matching ")": the same pairs a forward search counting nested brackets finds.
    // Brackets are computed with a stack of pieces instead of recursion, so no nesting depth can exhaust the stack.
    matches_.assign(expr.size(), NoMatch);
    pieces_.clear();
    for (size_t k = 0; k < expr.size(); ++k) {
        if (expr[k] == '(') {
            // In this first pass a Piece only records an open bracket, and its end field holds the
            // position of the "(".
            pieces_.push_back(Piece{0.0, NoOperator, {}, k});
        } else if (expr[k] == ')' && !pieces_.empty()) {
            matches_[pieces_.back().end] = static_cast<uint32_t>(k);
            pieces_.pop_back();
        }
    }
    // A "(" without a partner leaves its entry behind, which has to go before the vector becomes
    // the computation stack.
    pieces_.clear();
    pieces_.push_back(Piece{0.0, NoOperator, {}, expr.size()});

    size_t s = 0;
    for (;;) {
        // The reference is good only until pieces_ grows or shrinks, so the code below reads q and
        // end before pop_back and leaves piece alone after push_back.
        Piece& piece = pieces_.back();
        if (s >= piece.end) {
            if (pieces_.size() == 1)
                return piece.q;
            const double v = piece.q;
            s = piece.end + 1;
            pieces_.pop_back();
            Piece& outer = pieces_.back();
            AddLog("wartosc z podnawiasu:");
            // The closed piece acts as one operand of the enclosing one. For sin(x) the form is
            // 1(2): digit 1 sets the function, the bracket yields x, and q becomes sin(x) + 0.
            if (outer.pending == NoOperator) {
                outer.q = v;
                AddLog(formatGeneral(v, decimalSeparator));
            } else if (outer.pending == FunctionPending) {
                // A function's value is always added, and the function stays pending.
                if (outer.function == "sin")
                    outer.q = CheckedFloat(std::sin(v) + outer.q);
                else if (outer.function == "cos")
                    outer.q = CheckedFloat(std::cos(v) + outer.q);
            } else {
                outer.q = applyOperator(outer.pending, outer.q, v);
            }
            continue;
        }

        const char c = expr[s];
        if (c == '(') {
            if (s + 1 >= piece.end)
                throw RangeError("Index out of range: the formula ends after \"(\"");
            // Computing "()" as a piece would yield 0 and disturb q, for instance through a
            // pending '*'.
            if (expr[s + 1] == ')') {
                s += 2;  // an empty pair is skipped
                continue;
            }
            const uint32_t close = matches_[s];
            if (close == NoMatch || close >= piece.end)
                throw RangeError("Index out of range: a \"(\" has no matching \")\"");
            AddLog("podnawias: ");
            AddLog(expr.substr(s + 1, close - s - 1));
            pieces_.push_back(Piece{0.0, NoOperator, {}, close});
            ++s;
        } else if (isOperatorChar(c)) {
            piece.pending = c;  // a new operator replaces a pending one
            ++s;
            AddLog("dzialanie: ");
            AddLog(expr.substr(s - 1, 1));
        } else {
            if (c < '0' || c > '9')
                throw ConvertError("'" + std::string(1, c) + "' is not a valid integer value");
            const std::string& token = state._argumenty[static_cast<size_t>(c - '0')];
            ++s;
            if (isfunction(token)) {
                piece.pending = FunctionPending;
                // This view points into _argumenty, so the tokens must not change while liczto
                // runs.
                piece.function = token;
                AddLog("znaleziono funkcje");
                AddLog(token);
                continue;
            }
            double value;
            bool number = false;
            if (isvariable(token)) {
                // isvariable admits just the single letters a to d, so the index lies in 0..3: "c"
                // gives 2.
                value = state.variables[static_cast<size_t>(token[0] - 'a')];
            } else if (isconstans(token)) {
                value = setconstans(token);
            } else {
                value = strToFloat(token, decimalSeparator);
                number = true;
            }
            if (piece.pending == NoOperator) {
                piece.q = value;
                if (number)
                    AddLog("wartosc:");
            } else {
                // The operator stays pending after use, until another operator or a function
                // replaces it.
                piece.q = applyOperator(piece.pending, piece.q, value);
            }
        }
    }
}

double FormulaEvaluator::Evaluate(double x)
{
    EvaluatorState& state = evaluatorState();
    state.currentX = x;
    return liczto(state.rewrittenForm);
}

}  // namespace zorp
