// The store of a full object against the floor of reading its pixels once.
// The floor that counts is BM_ScanPixelsSum (independent adds, so it measures reading, not a chain of
// multiplies); BM_Store250FramesNoise stores over pixels no predictor can learn, a new picture each run.
#include "model/Frames.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace zorp;

struct Picture {
    std::vector<uint32_t> pixels;
    BitmapView view() const { return BitmapView{pixels.data(), 450, 450, 450}; }
};

Picture randomPicture()
{
    Picture picture;
    picture.pixels.resize(450 * 450);
    std::mt19937 random(7);
    const uint32_t colours[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (auto& p : picture.pixels)
        p = colours[random() % 4];
    return picture;
}

// Random pixels, half of them in the frames' three rule colours and half in other colours, from a new seed on
// every call: each benchmark run gets a picture of its own.
Picture noisePicture()
{
    static uint32_t seed = 2024;
    std::mt19937 random(seed++);
    const PcColor rules[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    Picture picture;
    picture.pixels.resize(450 * 450);
    for (auto& p : picture.pixels) {
        const uint32_t pick = random() % 6;
        p = argbFromPc(pick < 3 ? rules[pick] : random() & 0xFFFFFFu);
    }
    return picture;
}

// 250 frames, HiRes and Multi mixed, spread over the 450 x 450 picture.
SpriteModel fullObject()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    FrameDefaults defaults;
    defaults.d025Pc = 0x00FF00;
    defaults.d026Pc = 0xFF0000;
    for (int i = 0; i < 250; ++i) {
        const int n = CreateSprite(model, (i % 18) * 24, (i / 18) * 21, defaults);
        model.frame(n).pcColor1 = 0x0000FF;
        model.frame(n).mode = i % 2;
    }
    return model;
}

// Stores the 250 frames of the full object over the picture, once a run.
void storeFullObject(benchmark::State& state, const Picture& picture)
{
    SpriteModel model = fullObject();
    for (auto _ : state) {
        CopyObject(model, picture.view(), StoreSettings{});
        benchmark::DoNotOptimize(model.bank.bankSlots[0].data[0]);
    }
}

void BM_Store250Frames(benchmark::State& state)
{
    storeFullObject(state, randomPicture());
}
BENCHMARK(BM_Store250Frames)->Unit(benchmark::kMicrosecond);

// The floor: read the same 126,000 pixels once and fold them into a checksum.
void BM_ScanPixelsFloor(benchmark::State& state)
{
    const Picture picture = randomPicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = 0; i < 250; ++i) {
            const DesignSprite& frame = model.frame(i);
            for (int r = 0; r < SpriteHeight; ++r)
                for (int c = 0; c < SpriteWidth; ++c)
                    sum = sum * 31 + view.pixel(frame.x + c, frame.y + r);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanPixelsFloor)->Unit(benchmark::kMicrosecond);

void BM_Store250FramesNoise(benchmark::State& state)
{
    storeFullObject(state, noisePicture());
}
BENCHMARK(BM_Store250FramesNoise)->Unit(benchmark::kMicrosecond);

// The honest floor: every pixel the store reads, read once, row by row as the store reads them, into a sum of
// independent adds.
void BM_ScanPixelsSum(benchmark::State& state)
{
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = 0; i < 250; ++i) {
            const DesignSprite& frame = model.frame(i);
            for (int r = 0; r < SpriteHeight; ++r) {
                const uint32_t* row = view.bits + static_cast<long>(frame.y + r) * view.stride + frame.x;
                for (int c = 0; c < SpriteWidth; ++c)
                    sum += row[c];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanPixelsSum)->Unit(benchmark::kMicrosecond);

}  // namespace
