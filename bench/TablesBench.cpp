// The table side's hot paths: generating a full table from the default formula, and one 12 ms animation tick.
#include "plot/PlotModel.h"
#include "tables/Animation.h"
#include "tables/Generation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorp;

// "Generate table" for 1024 entries from the default 9-token formula over the plot's own -6..3.14.
void BM_GenerateTable1024(benchmark::State& state)
{
    PlotModel plot;
    plot.Analyse(PlotModel::DefaultFormula);
    ValueTable table;
    SetTable1Defaults(table);
    table.length = 1024;
    table.approx = true;
    for (auto _ : state) {
        GenerateValues(table, -6.0, 3.14, [&plot](double x) { return plot.Evaluate(x); });
        benchmark::DoNotOptimize(table.values.data());
    }
}
BENCHMARK(BM_GenerateTable1024)->Unit(benchmark::kMicrosecond);

// One tick of all eight squares, X and Y both from 256-entry tables, as the page runs it every 12 ms.
void BM_AnimationTick(benchmark::State& state)
{
    ValueTables tables;
    for (ValueTable& table : tables) {
        table.length = 256;
        for (int i = 0; i < TableCapacity; ++i)
            table.values[i] = 24 + (i * 7) % 320;
    }
    AnimationState positions;
    const AxisSource x{0, 0, 0};
    const AxisSource y{1, 0, 0};
    SetStartPositions(positions, tables, x, y, 32, 64);
    for (auto _ : state) {
        const SquarePlacement placed = AnimationTick(positions, tables, x, y);
        benchmark::DoNotOptimize(placed);
    }
}
BENCHMARK(BM_AnimationTick);

}  // namespace
