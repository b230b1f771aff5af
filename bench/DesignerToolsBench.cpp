// The region cover over the whole canvas, up to the frame limit.
#include "designer/CoverRegion.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace zorp;

constexpr PcColor Picked = 0x0000FF;

// A white 450 x 450 picture with 400 blobs of the picked colour, 3..12 pixels square, among blobs of other colours.
std::vector<uint32_t> blobPicture()
{
    std::vector<uint32_t> pixels(450 * 450, argbFromPc(0xFFFFFF));
    std::mt19937 random(11);
    const PcColor colours[3] = {Picked, 0x00FF00, 0x000000};
    for (int blob = 0; blob < 1200; ++blob) {
        const int size = 3 + static_cast<int>(random() % 10);
        const int x0 = static_cast<int>(random() % (450 - size)), y0 = static_cast<int>(random() % (450 - size));
        const uint32_t value = argbFromPc(colours[blob % 3]);
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                pixels[static_cast<size_t>(y * 450 + x)] = value;
    }
    return pixels;
}

void BM_CoverRegion450(benchmark::State& state)
{
    const std::vector<uint32_t> pixels = blobPicture();
    const BitmapView picture{pixels.data(), 450, 450, 450};
    SpriteModel model;
    ResetSpriteModel(model);
    model.state.lastPickedColor = Picked;
    for (auto _ : state) {
        model.current().frameCount = 0;
        CoverRegion(model, picture, 0, 0, 449, 449, FrameDefaults{});
        benchmark::DoNotOptimize(model.current().frameCount);
    }
    if (model.current().frameCount != FramesPerObject)
        state.SkipWithError("the cover did not reach the frame limit");
}
BENCHMARK(BM_CoverRegion450)->Unit(benchmark::kMicrosecond);

}  // namespace
