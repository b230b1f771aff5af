// The fonts + screen conversion of the whole 450 x 450 view covered with stored sprites.
#include "export/FontsScreen.h"
#include "model/Frames.h"
#include "model/SpriteDrawing.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace zorp;

// 250 slots of random HiRes and Multi bytes in mixed colours, drawn edge to edge over the view (the last column
// and row overlap so that the sprites reach x 449 and y 449).
std::vector<uint32_t> coveredView(SpriteModel& model)
{
    std::mt19937 random(10);
    for (int s = 0; s < 250; ++s) {
        BankSlot& slot = model.slot(s);
        slot.dataIndex = s;
        slot.mode = s % 3 == 0 ? 1 : 0;
        slot.c64Color1 = 2 + s % 13;
        slot.c64Color2 = 5;
        slot.c64Color3 = 7;
        for (uint8_t& byte : slot.data)
            byte = static_cast<uint8_t>(random());
    }
    std::vector<uint32_t> pixels(450 * 450, argbFromPc(0xFFFFFF));
    const PixelView view{pixels.data(), 450, 450, 450};
    int s = 0;
    for (int row = 0; row < 22; ++row)
        for (int column = 0; column < 19; ++column) {
            const int x = std::min(column * SpriteWidth, 450 - SpriteWidth);
            const int y = std::min(row * SpriteHeight, 450 - SpriteHeight);
            EdShowSprite(view, model, s, s, x, y, false);
            s = (s + 1) % 250;
        }
    return pixels;
}

void BM_FontsConvert(benchmark::State& state)
{
    SpriteModel model;
    ResetSpriteModel(model);
    const std::vector<uint32_t> pixels = coveredView(model);
    const BitmapView view{pixels.data(), 450, 450, 450};
    FontsSettings settings = FontsSettingsFor(model, false, 1);
    settings.objectWidth = 450;   // the grid of the whole view: 58 x 58 cells
    settings.objectHeight = 450;
    for (auto _ : state) {
        FontsScreen result = ConvertFontsScreen(view, settings);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_FontsConvert)->Unit(benchmark::kMicrosecond);

}  // namespace
