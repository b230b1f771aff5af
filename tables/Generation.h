// "Generate table": samples of the drawn formula scaled into the output range, Invert and Offset, the Start/End
// correction.
#pragma once
#include "document/ValueTable.h"
#include <functional>
#include <stdexcept>
#include <string>

namespace zorp {

// A refused generation; its message is the one the user sees.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Length" must fit the table: 1..TableCapacity.
bool LengthAllowed(int length);
// "Length 2000 is outside the allowed range 1..1024. Nothing was generated."
std::string LengthRangeMessage(int length);

// The formula's value at x; may throw (the evaluator's errors), which ends the generation with no entry changed.
using SampleFunction = std::function<double(double)>;

// Fills entries 0..length-1 of `table` from its stored settings (omin, omax, invert, offs, vstart, vend, approx,
// length), which the caller has stored first. Sample i is the formula at x = xMin + i * (xMax - xMin) / length;
// t(i) = (s(i) - min) / (max - min), or 0 when all samples are equal.
//   Invert off: Floor((omax - omin) * t)            Invert on: omax - Floor((omax - omin) * t) + offs
//   "Use": entry i := |Floor(entry i - i * slope - d0)|, d0 = entry 0 - vstart, d1 = entry n-1 - vend,
//          slope = (d1 - d0) / n, so entry 0 becomes vstart and the table tilts toward vend.
// Arithmetic runs in doubles and 64-bit integers; an entry keeps the low 32 bits. Entries past the length stay.
// Throws TableError when the length is outside 1..TableCapacity, and the plot's MathError when the step or the
// samples' range overflows a double; no entry changes then.
void GenerateValues(ValueTable& table, double xMin, double xMax, const SampleFunction& sample);

}  // namespace zorp
