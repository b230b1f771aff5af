// One PAL frame of the object displayer with 20 sprites on the emulated C64: the preview runs 50 a second, so a
// frame must take well under 20 ms (goal: at most 4 ms).
#include "c64run/C64Run.h"
#include "export/DisplayerImage.h"
#include "export/ObjectProgram.h"
#include "model/Frames.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zorp;

#if defined(ZORP_C64_PROGRAMS)
// Twenty sprites four wide, rows touching: the multiplexer's busiest clean case.
SpriteModel twentySprites()
{
    SpriteModel model;
    ResetSpriteModel(model);
    SpriteObject& object = model.current();
    object.slotCount = 20;
    for (int i = 0; i < 20; ++i) {
        object.slotList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        BankSlot& slot = model.slot(i);
        slot.dataIndex = i;
        slot.x = 24 * (i % 4);
        slot.y = 21 * (i / 4);
        slot.c64Color1 = 1 + i % 15;
        slot.mode = i % 3 == 1 ? 1 : 0;
        slot.data.fill(static_cast<uint8_t>(0x5A + i));
    }
    RebuildLayerOrder(model);
    CheckFreeSprites(model);
    return model;
}

void BM_C64RunFrame(benchmark::State& state)
{
    const DisplayerLoad displayer = loadDisplayerImage({ZORP_C64_PROGRAMS}, "disp.prg");
    if (displayer.status != DisplayerStatus::Ok) {
        state.SkipWithError("disp.prg was not found");
        return;
    }
    C64Run run;
    std::string error;
    if (!run.start(ObjectProgramBytes(twentySprites(), displayer.image), nullptr, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.runFrames(10);  // past the displayer's start
    for (auto _ : state) {
        run.runFrames(1);
        benchmark::DoNotOptimize(run.frameCount());
    }
}
BENCHMARK(BM_C64RunFrame)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
