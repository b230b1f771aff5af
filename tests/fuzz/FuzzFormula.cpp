// Any byte string as the formula, at any x: an analysis and evaluation end in a value or a clear exception.
#include "model/Convert.h"
#include "plot/Evaluator.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < sizeof(double))
        return 0;
    double x;
    std::memcpy(&x, data, sizeof x);
    FormulaEvaluator evaluator;
    evaluator.Rownanie.assign(reinterpret_cast<const char*>(data + sizeof x), size - sizeof x);
    evaluator.decimalSeparator = (data[0] & 1) ? ',' : '.';
    try {
        if (evaluator.Analyse() != AnalysisResult::Ready)
            return 0;
        evaluator.Evaluate(x);
        evaluator.Evaluate(-x);
        evaluator.Evaluate(0.0);
    } catch (const MathError&) {
    } catch (const RangeError&) {
    } catch (const ConvertError&) {
    }
    return 0;
}
