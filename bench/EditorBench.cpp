// The zoom editor's worst redraws (250 sprites in view at zoom 4) and one draw step under the pointer.
#include "editor/EditorState.h"
#include "editor/ZoomModel.h"
#include "model/Frames.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace zorp;

struct EditorScene {
    std::vector<uint32_t> picture = std::vector<uint32_t>(450 * 450);
    std::vector<uint32_t> zoomPixels = std::vector<uint32_t>(ZoomViewWidth * ZoomViewHeight);
    SpriteModel model;
    EditorState state;
    ZoomSettings settings;

    PixelView view() { return PixelView{zoomPixels.data(), ZoomViewWidth, ZoomViewHeight, ZoomViewWidth}; }

    // 250 frames, HiRes (colour 5) and Multi mixed, stored over a noisy picture so their bytes are busy; every one
    // lies inside the 110 x 108 object pixels that zoom 4 shows.
    EditorScene()
    {
        std::mt19937 random(4);
        const uint32_t colours[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        for (auto& p : picture)
            p = colours[random() % 4];
        ResetSpriteModel(model);
        model.current().frameCount = 0;
        FrameDefaults defaults;
        defaults.d025Pc = 0x00FF00;
        defaults.d026Pc = 0xFF0000;
        for (int i = 0; i < 250; ++i) {
            const int n = CreateSprite(model, static_cast<int>(random() % 87), static_cast<int>(random() % 88), defaults);
            DesignSprite& frame = model.frame(n);
            frame.pcColor1 = 0x0000FF;
            frame.mode = static_cast<int>(random() % 2);
            frame.c64Color1 = frame.mode == 0 ? 5 : static_cast<int>(random() % 16);
            frame.c64Color2 = 7;
            frame.c64Color3 = 9;
        }
        CopyObject(model, BitmapView{picture.data(), 450, 450, 450}, StoreSettings{});
        CheckFreeSprites(model);
        ResetEditorState(state);
        settings.zoom = 4;
        settings.background = BitmapView{picture.data(), 450, 450, 450};
    }
};

void redraw(benchmark::State& bench, bool fullRepaint)
{
    EditorScene scene;
    scene.settings.fullRepaint = fullRepaint;
    scene.settings.showSpriteBackground = true;
    for (auto _ : bench) {
        ZoomModel zoom(scene.model, scene.state, scene.settings);
        zoom.ShowZoom(scene.view());
        benchmark::DoNotOptimize(scene.zoomPixels.data());
    }
    if (scene.state.zoomedCount != 250)
        bench.SkipWithError("not every sprite is in view");
}

void BM_ZoomRedrawCells250(benchmark::State& bench) { redraw(bench, false); }
void BM_ZoomRedrawFull250(benchmark::State& bench) { redraw(bench, true); }

void BM_ZoomDrawStep250(benchmark::State& bench)
{
    EditorScene scene;
    scene.settings.drawMode = DrawMode::Invert;
    scene.state.penColor = 5;
    ZoomModel zoom(scene.model, scene.state, scene.settings);
    zoom.ShowZoom(scene.view());
    // Points of the covered cells in a fixed shuffle, so every step is a fresh point with a target under it.
    std::vector<std::pair<int, int>> points;
    for (int cy = 10; cy < 100; ++cy)
        for (int cx = 10; cx < 100; ++cx)
            points.emplace_back(cx * 4 + 1, cy * 4 + 2);
    std::shuffle(points.begin(), points.end(), std::mt19937(9));
    size_t next = 0;
    int painted = 0;
    for (auto _ : bench) {
        const auto [x, y] = points[next];
        next = (next + 1) % points.size();
        painted += zoom.oe_Draw(x, y, scene.view()).painted;
    }
    if (painted == 0)
        bench.SkipWithError("no step found a target");
    bench.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_ZoomRedrawCells250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomRedrawFull250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomDrawStep250)->Unit(benchmark::kMicrosecond);
