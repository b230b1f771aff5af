// The formula evaluator: tokens, the rewritten form, left-to-right computing and its errors.
#include "model/Convert.h"
#include "plot/Evaluator.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace zorp;

namespace {

enum class Outcome { Value, Unbalanced, TooManyArguments, ConvertFails, MathFails, RangeFails };

struct FormulaCase {
    const char* formula;
    double x;
    Outcome outcome;
    double value = 0.0;          // for Outcome::Value
    const char* message = "";    // part of the error text
    char separator = '.';
};

// Runs the analysis and one evaluation as the plot does; returns the outcome and the value or error text.
Outcome run(FormulaEvaluator& evaluator, const std::string& formula, double x, double& value, std::string& message)
{
    try {
        const AnalysisResult analysis = evaluator.Analyse(formula);
        if (analysis == AnalysisResult::Unbalanced)
            return Outcome::Unbalanced;
        if (analysis == AnalysisResult::TooManyArguments)
            return Outcome::TooManyArguments;
        value = evaluator.Evaluate(x);
        return Outcome::Value;
    } catch (const ConvertError& error) {
        message = error.what();
        return Outcome::ConvertFails;
    } catch (const MathError& error) {
        message = error.what();
        return Outcome::MathFails;
    } catch (const RangeError& error) {
        message = error.what();
        return Outcome::RangeFails;
    }
}

}  // namespace

TEST(Evaluator, ComputesFormulasLeftToRightWithItsOwnRules)
{
    const double s = std::sin(0.5);
    const std::vector<FormulaCase> cases = {
        {"1+2*3", 0, Outcome::Value, 9},                 // no precedence
        {"2+3*4", 0, Outcome::Value, 20},
        {"2+(3*4)", 0, Outcome::Value, 14},
        {"-x", 2, Outcome::Value, -2},                   // a leading operator applies to 0
        {"2(x)", 5, Outcome::Value, 5},                  // juxtaposition: the bracket replaces
        {"x(2)", 5, Outcome::Value, 2},
        {"sin(x)", 0.5, Outcome::Value, s},
        {"sin(x)+1", 0.5, Outcome::Value, s + 1},
        {"1+sin(x)", 0.5, Outcome::Value, 1 + s},
        {"2*sin(x)", 0.5, Outcome::Value, 2 + s},        // a function's value is always added
        {"1-sin(x)", 0.5, Outcome::Value, 1 + s},
        {"a-cos(x)", 0.5, Outcome::Value, 1 + std::cos(0.5)},
        {"sin(x)(x)", 0.5, Outcome::Value, 2 * s},       // the function stays pending
        {"sin+x", 0.5, Outcome::Value, 0.5},             // "+" replaces the pending function
        {"tg(x)", 0.5, Outcome::Value, 0},               // tg, ctg and ^ leave the accumulator alone
        {"2*ctg(x)", 0.5, Outcome::Value, 2},
        {"x^2", 3, Outcome::Value, 3},
        {"x*x", 3, Outcome::Value, 9},
        {"x*-1", 3, Outcome::Value, 2},                  // a new operator replaces a pending one
        {"x+()", 0.5, Outcome::Value, 0.5},              // an empty pair is skipped
        {"((x))*((2))", 3, Outcome::Value, 6},
        {"pi", 0, Outcome::Value, 3.0},
        {"e", 0, Outcome::Value, 2.17},
        {"d*2", 0, Outcome::Value, 0.64},
        {"1e3+x", 1, Outcome::Value, 1001},
        {" x", 4, Outcome::Value, 4},                    // a leading blank is skipped
        {"1 + x", 4, Outcome::Value, 5},                 // a number converts with blanks around it
        {"0,5*x", 4, Outcome::Value, 2, "", ','},
        {"sin(x*e)+(sin(x*x)-cos(x/d))", 0.5, Outcome::Value, std::sin(0.5 * 2.17) + std::sin(0.25) + std::cos(0.5 / 0.32)},
        {"1+2+3+4+5+6+7+8+9+10", 0, Outcome::TooManyArguments},
        {"(x", 0, Outcome::Unbalanced},
        {"x))", 0, Outcome::Unbalanced},
        {"a b", 0, Outcome::ConvertFails, 0, "'a b' is not a valid floating point value"},
        {"x + 1", 0, Outcome::ConvertFails, 0, "'x '"},
        {"sin (x)", 0, Outcome::ConvertFails, 0, "'sin '"},
        {"2x", 0, Outcome::ConvertFails, 0, "'2x'"},
        {"0.5*x", 1, Outcome::ConvertFails, 0, "'0.5'", ','},
        {"1e-3", 0, Outcome::ConvertFails, 0, "'1e'"},   // "-" splits the exponent off
        {"1e400", 0, Outcome::ConvertFails, 0, "'1e400'"},
        {")x(", 0, Outcome::RangeFails, 0, "Index out of range"},   // balanced, but "(" ends the formula
        {")(x", 0, Outcome::RangeFails, 0, "Index out of range"},   // balanced, but "(" has no ")" after it
        {"", 0, Outcome::RangeFails, 0, "Index out of range"},
        {"x/0", 2, Outcome::MathFails, 0, "Floating point division by zero"},
        {"0/0", 0, Outcome::MathFails, 0, "Invalid floating point operation"},
        {"x/0", 0, Outcome::MathFails, 0, "Invalid floating point operation"},
        {"x*x*x", 1e150, Outcome::MathFails, 0, "Floating point overflow"},
    };
    for (const FormulaCase& row : cases) {
        SCOPED_TRACE(std::string("formula \"") + row.formula + "\" at x = " + std::to_string(row.x));
        FormulaEvaluator evaluator;
        evaluator.decimalSeparator = row.separator;
        double value = 0.0;
        std::string message;
        EXPECT_EQ(run(evaluator, row.formula, row.x, value, message), row.outcome) << message;
        if (row.outcome == Outcome::Value) {
            EXPECT_NEAR(value, row.value, 1e-12);
        }
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
    }
}

TEST(Evaluator, RewritesTheDefaultFormulaWithOneDigitPerToken)
{
    FormulaEvaluator evaluator;
    ASSERT_EQ(evaluator.Analyse(FormulaEvaluator::DefaultFormula), AnalysisResult::Ready);
    const EvaluatorState& state = evaluator.evaluatorState();
    EXPECT_EQ(state.rewrittenForm, "1(2*3)+(4(5*6)-7(8/9))");
    EXPECT_EQ(state.argumentCount, 9);
    const std::vector<std::string> tokens = {"", "sin", "x", "e", "sin", "x", "x", "cos", "x", "d"};
    for (size_t k = 0; k < tokens.size(); ++k)
        EXPECT_EQ(state._argumenty[k], tokens[k]) << "entry " << k;
}

TEST(Evaluator, BlanksBelongToATokenOnceItHasBegun)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"a b", {"a b"}},
        {" x", {"x"}},
        {"x + 1", {"x ", "1"}},
        {"1 + x", {"1 ", "x"}},
        {"sin (x)", {"sin ", "x"}},
    };
    for (const auto& [formula, tokens] : cases) {
        SCOPED_TRACE(formula);
        FormulaEvaluator evaluator;
        evaluator.Analyse(formula);
        for (size_t k = 0; k < tokens.size(); ++k)
            EXPECT_EQ(evaluator.evaluatorState()._argumenty[k + 1], tokens[k]);
    }
}

TEST(Evaluator, ManyTokensAreRejectedAfterFillingOnlyTheArgumentArray)
{
    FormulaEvaluator evaluator;
    std::string formula = "t1";
    for (int k = 2; k <= 40; ++k)
        formula += "+t" + std::to_string(k);
    EXPECT_EQ(evaluator.Analyse(formula), AnalysisResult::TooManyArguments);
    const EvaluatorState& state = evaluator.evaluatorState();
    EXPECT_EQ(state._argumenty[0], "");
    EXPECT_EQ(state._argumenty[29], "t29");
    EXPECT_EQ(state.argumentCount, 40);
    EXPECT_EQ(state.rewrittenForm.substr(0, 21), "1+2+3+4+5+6+7+8+9+:+;");

    // A later, shorter formula overwrites only the entries it uses.
    EXPECT_EQ(evaluator.Analyse("x+1"), AnalysisResult::Ready);
    EXPECT_EQ(state._argumenty[1], "x");
    EXPECT_EQ(state._argumenty[3], "t3");
}

TEST(Evaluator, VariablesAreCopiedAtAnalysisAndConstantsReadLive)
{
    FormulaEvaluator evaluator;
    evaluator.Analyse("a+pi");
    evaluator.var_a = 10.0;
    evaluator.var_pi = 3.5;
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(0), 1.0 + 3.5);
    evaluator.Analyse("a+pi");
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(0), 10.0 + 3.5);
    EXPECT_DOUBLE_EQ(evaluator.setconstans("x"), 0.0);
    EXPECT_DOUBLE_EQ(evaluator.setconstans("y"), 1.0);
}

TEST(Evaluator, TokenTestsCompareWholeTokensExactly)
{
    for (const char* s : {"(", ")", "+", "-", "*", "/", "^"})
        EXPECT_TRUE(FormulaEvaluator::isoperand(s)) << s;
    for (const char* s : {"", "++", " +", "x", "%"})
        EXPECT_FALSE(FormulaEvaluator::isoperand(s)) << s;
    for (const char* s : {"sin", "cos", "tg", "ctg"})
        EXPECT_TRUE(FormulaEvaluator::isfunction(s)) << s;
    for (const char* s : {"Sin", "sin ", "tan", ""})
        EXPECT_FALSE(FormulaEvaluator::isfunction(s)) << s;
    EXPECT_TRUE(FormulaEvaluator::isvariable("d"));
    EXPECT_FALSE(FormulaEvaluator::isvariable("e"));
    EXPECT_TRUE(FormulaEvaluator::isconstans("x"));
    EXPECT_FALSE(FormulaEvaluator::isconstans("X"));
}

// Formula texts of any content end in a result or one of the evaluator's own errors, never a crash.
TEST(Evaluator, GarbageFormulasEndInAValueOrAnError)
{
    const std::string alphabet = std::string("()+-*/^ 0123456789.,eExabcdpisnoctg:;%\t\xff") + '\0';
    std::mt19937 random(1234);
    FormulaEvaluator evaluator;
    for (int round = 0; round < 20000; ++round) {
        std::string formula(random() % 40, ' ');
        for (char& c : formula)
            c = alphabet[random() % alphabet.size()];
        for (const std::string& text : {std::string(), formula}) {
            try {
                if (text.empty()) {
                    if (evaluator.Analyse(formula) == AnalysisResult::Ready)
                        evaluator.Evaluate(0.7);
                } else {
                    evaluator.liczto(text);  // the raw text read as a rewritten form
                }
            } catch (const ConvertError&) {
            } catch (const MathError&) {
            } catch (const RangeError&) {
            }
        }
    }
}

TEST(Evaluator, HugeFormulasNeitherOverflowTheStackNorHang)
{
    const auto started = std::chrono::steady_clock::now();
    FormulaEvaluator evaluator;
    const size_t depth = 300000;
    ASSERT_EQ(evaluator.Analyse(std::string(depth, '(') + "x" + std::string(depth, ')') + "*2"), AnalysisResult::Ready);
    EXPECT_DOUBLE_EQ(evaluator.Evaluate(1.5), 3.0);

    std::string sum = "1";
    while (sum.size() < 1'000'000)
        sum += "+1";
    EXPECT_EQ(evaluator.Analyse(sum), AnalysisResult::TooManyArguments);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}
