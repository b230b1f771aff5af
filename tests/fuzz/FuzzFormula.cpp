// Any formula text is analysed, computed and plotted to a value or one of the evaluator's errors.
#include "model/Convert.h"
#include "plot/PlotModel.h"

#include <cstring>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < 1)
        return 0;
    PlotModel plot;
    plot.decimalSeparator = (data[0] & 1) ? ',' : '.';
    const double xMin = -static_cast<double>(data[0] >> 1);
    const std::string formula(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (plot.Analyse(formula) == AnalysisResult::Ready) {
            plot.computeRows(plot.evaluatorState().rewrittenForm, xMin, 3.14, 40, 25);
            // any x, also huge, tiny, infinite or not a number, taken from the input's last bytes
            double x = std::numeric_limits<double>::quiet_NaN();
            if (size >= 9)
                std::memcpy(&x, data + size - sizeof x, sizeof x);
            plot.Evaluate(x);
        }
    } catch (const ConvertError&) {
    } catch (const MathError&) {
    } catch (const RangeError&) {
    }
    try {
        plot.liczto(formula);  // the raw text read as a rewritten form
    } catch (const ConvertError&) {
    } catch (const MathError&) {
    } catch (const RangeError&) {
    }
    return 0;
}
