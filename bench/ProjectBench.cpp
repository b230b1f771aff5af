// Saving and opening a full project: 250 frames, all 256 slots in use, a 450 x 450 picture, six tables of 1024
// entries, with Qt's PNG coder (goal: 20 ms each).
#include "document/ProjectFile.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include "widgets/PictureImage.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace zorp;

zorp::Picture pixelArt()
{
    std::vector<uint32_t> pixels(450 * 450);
    std::mt19937 random(11);
    const uint32_t colours[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (auto& p : pixels)
        p = colours[random() % 4];
    return zorp::Picture(450, 450, std::move(pixels));
}

Session fullSession()
{
    Session session = NewSession();
    session.picture = pixelArt();
    SpriteModel& model = session.model;
    while (model.current().frameCount < FramesPerObject) {
        const int n = model.current().frameCount;
        const int f = CreateSprite(model, (n * 24) % 420, (n / 17) * 21 % 420, FrameDefaults{});
        model.frame(f).pcColor1 = 0xFF0000;
        model.frame(f).mode = n % 2;
        model.frame(f).c64Color1 = n % 16;
    }
    CopyObject(model, session.picture.view(), StoreSettings{});
    CreateNewObject(model);
    while (model.current().frameCount > 6)
        DeleteLastSprite(model);
    CopyObject(model, session.picture.view(), StoreSettings{});
    CheckFreeSprites(model);
    for (ValueTable& table : session.tables) {
        table.length = TableCapacity;
        for (int i = 0; i < TableCapacity; ++i)
            table.values[static_cast<size_t>(i)] = (i * 7919) % 65536 - 32768;
    }
    return session;
}

void BM_ProjectSave(benchmark::State& state)
{
    const Session session = fullSession();
    if (session.model.bank.freeSlots != 0)
        state.SkipWithError("the bank is not full");
    const PngCoder png = qtPngCoder();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteProject(session, png);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);

void BM_ProjectOpen(benchmark::State& state)
{
    const PngCoder png = qtPngCoder();
    const std::string text = WriteProject(fullSession(), png);
    for (auto _ : state) {
        const Session session = ReadProject(text, png);
        benchmark::DoNotOptimize(&session);
    }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond);

}  // namespace
