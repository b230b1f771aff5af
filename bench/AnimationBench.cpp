// The Animation page's preview: one new step of an object of 8 sprites at 2x, the work of a timer tick that
// moves the animation on.
#include "browser/AnimationPreview.h"
#include "model/Frames.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace zorp;

// Two objects of 8 stored sprites each, 4 x 2 touching, Multi and HiRes mixed, with busy bytes.
SpriteModel twoObjectsOfEight()
{
    SpriteModel model;
    ResetSpriteModel(model);
    std::mt19937 random(22);
    model.state.objectCount = 2;
    for (int o = 0; o < 2; ++o) {
        SpriteObject& object = model.objects[static_cast<size_t>(o)];
        object.slotCount = 8;
        for (int i = 0; i < 8; ++i) {
            const int s = 8 * o + i;
            object.slotList[static_cast<size_t>(i)] = static_cast<uint8_t>(s);
            BankSlot& slot = model.slot(s);
            slot.dataIndex = s;
            slot.x = (i % 4) * SpriteWidth + o;
            slot.y = (i / 4) * SpriteHeight;
            slot.mode = i % 2;
            slot.c64Color1 = 1 + i;
            slot.c64Color2 = 9;
            slot.c64Color3 = 13;
            slot.layer = i % 3;
            for (auto& byte : slot.data)
                byte = static_cast<uint8_t>(random());
        }
    }
    CheckFreeSprites(model);
    return model;
}

void animationStep(benchmark::State& bench, bool onionSkin)
{
    const SpriteModel model = twoObjectsOfEight();
    std::vector<uint32_t> pixels(450 * 450);
    const PixelView view{pixels.data(), 450, 450, 450};
    AnimationPreview preview;
    preview.Show(view, model, {0, -1}, 6, 2);
    int step = 0;
    for (auto _ : bench) {
        step = 1 - step;
        const PreviewRect drawn = preview.Show(view, model, {step, onionSkin ? 1 - step : -1}, 6, 2);
        benchmark::DoNotOptimize(drawn);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_AnimationPreviewStep(benchmark::State& bench) { animationStep(bench, false); }
void BM_AnimationPreviewStepOnionSkin(benchmark::State& bench) { animationStep(bench, true); }

}  // namespace

BENCHMARK(BM_AnimationPreviewStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationPreviewStepOnionSkin)->Unit(benchmark::kMicrosecond);
