// Reducing the whole 450 x 450 canvas to C64 colours, as the preview does at every change of an option.
#include "model/ReducePicture.h"
#include "tests/support/ShadedPicture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorp;

// The shaded test picture, a target of its size, and CIEDE2000 with Floyd-Steinberg on ZORP's palette.
struct ReduceCase {
    std::vector<uint32_t> pixels = test::shadedPicture(450, 450);
    std::vector<uint32_t> out = std::vector<uint32_t>(pixels.size());
    BitmapView picture{pixels.data(), 450, 450, 450};
    PixelView target{out.data(), 450, 450, 450};
    ReduceOptions options;
    ReduceCase() { options.dither = Dither::FloydSteinberg; }
};

void BM_ReducePicture450(benchmark::State& state)
{
    ReduceCase reduce;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reducePicture(reduce.picture, reduce.target, reduce.options));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReducePicture450)->Unit(benchmark::kMillisecond);

// The first reduction with a palette and distance (the preview of a new palette or distance; a 60 Hz frame is
// 16 ms): the table starts from the build's measured one, or for other colours measures every entry it needs.
void BM_ReducePicture450FirstTime(benchmark::State& state)
{
    ReduceCase reduce;
    for (auto _ : state) {
        NearestTable fresh(reduce.options.palette, reduce.options.distance);
        benchmark::DoNotOptimize(reducePictureWith(fresh, reduce.picture, reduce.target, reduce.options));
    }
}
BENCHMARK(BM_ReducePicture450FirstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
