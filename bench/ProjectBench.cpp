// Saving and opening a full project: 250 frames, all 256 slots in use, a 450 x 450 picture, six tables of 1024
// entries, with the program's PNG coder (goal: 20 ms each); and the same session with a 4096 x 4096 picture
// (goal: 100 ms each).
#include "document/PicturePng.h"
#include "document/ProjectFile.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include "widgets/PictureImage.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace zorp;

// Random pixels in four colours, side x side.
zorp::Picture pixelArt(int side = 450)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    std::mt19937 random(11);
    const uint32_t colours[4] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (auto& p : pixels)
        p = colours[random() % 4];
    return zorp::Picture(side, side, std::move(pixels));
}

Session fullSession(int side = 450)
{
    Session session = NewSession();
    session.picture = pixelArt(side);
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

// Writes the session's project text once a run and reports its size.
void writeProjectText(benchmark::State& state, const Session& session, const PngCoder& png)
{
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteProject(session, png);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ProjectSave(benchmark::State& state)
{
    const Session session = fullSession();
    if (session.model.bank.freeSlots != 0)
        state.SkipWithError("the bank is not full");
    writeProjectText(state, session, projectPngCoder());
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond);

void BM_ProjectOpen(benchmark::State& state)
{
    const PngCoder png = projectPngCoder();
    const std::string text = WriteProject(fullSession(), png);
    for (auto _ : state) {
        const Session session = ReadProject(text, png);
        benchmark::DoNotOptimize(&session);
    }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond);

// Saving again: the picture is coded once and its bytes reused until it changes.
void BM_ProjectSave4096(benchmark::State& state)
{
    const Session session = fullSession(4096);
    const PngCoder png = projectPngCoder();
    WriteProject(session, png);
    writeProjectText(state, session, png);
}
BENCHMARK(BM_ProjectSave4096)->Unit(benchmark::kMillisecond);

// The first save after the picture changed: every run codes a new picture of the same pixels.
void BM_ProjectSave4096Coding(benchmark::State& state)
{
    Session session = fullSession(4096);
    const Picture original = session.picture;
    const PngCoder png = projectPngCoder();
    for (auto _ : state) {
        state.PauseTiming();
        session.picture = Picture(original.width(), original.height(),
                                  std::vector<uint32_t>(original.bits(), original.bits() + 4096 * 4096));
        state.ResumeTiming();
        const std::string text = WriteProject(session, png);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ProjectSave4096Coding)->Unit(benchmark::kMillisecond);

void BM_ProjectOpen4096(benchmark::State& state)
{
    const PngCoder png = projectPngCoder();
    const std::string text = WriteProject(fullSession(4096), png);
    for (auto _ : state) {
        const Session session = ReadProject(text, png);
        benchmark::DoNotOptimize(&session);
    }
}
BENCHMARK(BM_ProjectOpen4096)->Unit(benchmark::kMillisecond);

}  // namespace
