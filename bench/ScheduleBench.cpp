// The object displayer's raster schedule of the densest object the screen holds.
#include "export/RasterSchedule.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorp;

// 64 sprites as 8 rows of 8, 24 lines apart, every register changing from one row to the next: X, colour,
// mode and pointer.
std::vector<ScheduledSprite> denseObject()
{
    std::vector<ScheduledSprite> sprites;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const int n = static_cast<int>(sprites.size());
            sprites.push_back({n + 1, 24 + 24 * column + (row % 2) * 12, 50 + 24 * row, 1 + n % 15, row % 2 == 1,
                               n, 5, 7});
        }
    return sprites;
}

void BM_MultiplexSchedule64(benchmark::State& state)
{
    const std::vector<ScheduledSprite> sprites = denseObject();
    for (auto _ : state) {
        RasterSchedule schedule = ScheduleSprites(sprites, 0x43F8);
        benchmark::DoNotOptimize(schedule.interrupts.data());
    }
}
BENCHMARK(BM_MultiplexSchedule64)->Unit(benchmark::kMicrosecond);

}  // namespace
