// Reducing the whole 450 x 450 canvas to C64 colours, as the preview does at every change of an option.
#include "model/ReducePicture.h"
#include "tests/support/ShadedPicture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorp;

void BM_ReducePicture450(benchmark::State& state)
{
    const std::vector<uint32_t> pixels = test::shadedPicture(450, 450);
    const BitmapView picture{pixels.data(), 450, 450, 450};
    std::vector<uint32_t> out(pixels.size());
    PixelView target{out.data(), 450, 450, 450};
    ReduceOptions options;
    options.distance = ColourDistance::Ciede2000;
    options.dither = Dither::FloydSteinberg;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reducePicture(picture, target, options));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReducePicture450)->Unit(benchmark::kMillisecond);

// The first reduction with a palette and distance: every table entry the picture needs is measured.
void BM_ReducePicture450FirstTime(benchmark::State& state)
{
    const std::vector<uint32_t> pixels = test::shadedPicture(450, 450);
    const BitmapView picture{pixels.data(), 450, 450, 450};
    std::vector<uint32_t> out(pixels.size());
    PixelView target{out.data(), 450, 450, 450};
    ReduceOptions options;
    options.dither = Dither::FloydSteinberg;
    for (auto _ : state) {
        NearestTable fresh(options.palette, options.distance);
        benchmark::DoNotOptimize(reducePictureWith(fresh, picture, target, options));
    }
}
BENCHMARK(BM_ReducePicture450FirstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
