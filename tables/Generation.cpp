#include "tables/Generation.h"

#include "plot/Evaluator.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zorp {

namespace {

// Floor as a 64-bit integer; values beyond +-2^62 (and NaN, 0) are held at the bounds so nothing overflows later.
int64_t floorToInt(double value)
{
    constexpr double Bound = 4611686018427387904.0;  // 2^62
    if (std::isnan(value))
        return 0;
    const double down = std::floor(value);
    if (down >= Bound)
        return static_cast<int64_t>(Bound);
    if (down <= -Bound)
        return -static_cast<int64_t>(Bound);
    return static_cast<int64_t>(down);
}

int32_t low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

bool LengthAllowed(int length) { return length >= 1 && length <= TableCapacity; }

std::string LengthRangeMessage(int length)
{
    return "Length " + std::to_string(length) + " is outside the allowed range 1.." + std::to_string(TableCapacity) +
           ". Nothing was generated.";
}

void GenerateValues(ValueTable& table, double xMin, double xMax, const SampleFunction& sample)
{
    const int n = table.length;
    if (!LengthAllowed(n))
        throw TableError(LengthRangeMessage(n));

    // every sample first: an evaluation error leaves the entries as they were
    std::array<double, TableCapacity> samples{};
    // the plot's check of its own step: an X range too wide for a double is an overflow
    const double step = CheckedFloat(CheckedFloat(xMax - xMin) / n);
    for (int i = 0; i < n; ++i)
        samples[i] = sample(xMin + i * step);

    double low = samples[0];
    double high = samples[0];
    for (int i = 0; i < n; ++i) {
        if (samples[i] < low)
            low = samples[i];
        if (samples[i] > high)
            high = samples[i];
    }
    // the plot's traps: a range too wide for a double is an overflow, reported before any entry changes
    const double range = CheckedFloat(high - low);
    const double outRange = static_cast<double>(int64_t{table.omax} - table.omin);

    std::array<int32_t, TableCapacity> values = table.values;
    for (int i = 0; i < n; ++i) {
        const double t = range == 0.0 ? 0.0 : CheckedQuotient(CheckedFloat(samples[i] - low), range);
        const int64_t scaled = floorToInt(CheckedFloat(outRange * t));
        values[i] = table.invert ? low32(int64_t{table.omax} - scaled + table.offs) : low32(scaled);
    }
    table.values = values;

    if (table.approx) {
        const int64_t d0 = int64_t{table.values[0]} - table.vstart;
        const int64_t d1 = int64_t{table.values[n - 1]} - table.vend;
        const double slope = static_cast<double>(d1 - d0) / n;
        for (int i = 0; i < n; ++i) {
            const int64_t corrected = floorToInt(table.values[i] - i * slope - static_cast<double>(d0));
            table.values[i] = low32(corrected < 0 ? -corrected : corrected);
        }
    }
}

}  // namespace zorp
