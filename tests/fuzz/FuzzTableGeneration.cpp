// "Generate table" with any field texts: the fields are read as the page reads them, and the generation ends in a
// table or a clear refusal, never outside the table's 1024 entries.
#include "export/TableFiles.h"
#include "model/Convert.h"
#include "model/NumberText.h"
#include "plot/Evaluator.h"
#include "plot/PlotModel.h"
#include "tables/Generation.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    // Fields, one a line: formula, X min, X max, Output min, Output max, Length, Offset, Start, End, flags.
    std::vector<std::string> fields;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; fields.size() < 10 && std::getline(lines, line);)
        fields.push_back(line);
    fields.resize(10);
    const char separator = fields[9].empty() || fields[9][0] % 2 == 0 ? '.' : ',';
    try {
        PlotModel plot;
        plot.decimalSeparator = separator;
        const double xMin = strToFloat(fields[1], separator);
        const double xMax = strToFloat(fields[2], separator);
        if (plot.Analyse(fields[0]) != AnalysisResult::Ready)
            return 0;
        ValueTable table;
        table.omin = strToInt(fields[3]);
        table.omax = strToInt(fields[4]);
        table.length = strToInt(fields[5]);
        table.offs = strToInt(fields[6]);
        table.vstart = strToInt(fields[7]);
        table.vend = strToInt(fields[8]);
        table.invert = !fields[9].empty() && (fields[9][0] & 2);
        table.approx = !fields[9].empty() && (fields[9][0] & 4);
        if (!LengthAllowed(table.length))
            return 0;
        GenerateValues(table, xMin, xMax, [&plot](double x) { return plot.Evaluate(x); });
        if (RawTableBytes(table).size() != 2 + 2 * static_cast<size_t>(table.length))
            __builtin_trap();
    } catch (const ConvertError&) {
    } catch (const MathError&) {
    } catch (const RangeError&) {
    } catch (const TableError&) {
    }
    return 0;
}
