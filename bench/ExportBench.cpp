// The source export of a full bank and the import of a full sprite bank file.
#include "export/AsmSource.h"
#include "export/SpriteFiles.h"
#include "export/SpriteImport.h"
#include "model/Frames.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace zorp;

// Every slot of the bank holds random bytes, as a bank of 256 different sprites would.
SpriteModel randomBank()
{
    SpriteModel model;
    ResetSpriteModel(model);
    std::mt19937 random(11);
    for (int s = 0; s < BankSlots; ++s)
        for (uint8_t& b : model.slot(s).data)
            b = static_cast<uint8_t>(random());
    return model;
}

void BM_ExportAsmBank(benchmark::State& state)
{
    const SpriteModel model = randomBank();
    for (auto _ : state) {
        std::string source = BankSource(model, Assembler::Acme);
        benchmark::DoNotOptimize(source.data());
    }
}
BENCHMARK(BM_ExportAsmBank)->Unit(benchmark::kMicrosecond);

// The 256 sprites of a sprite bank file into a fresh session (the fresh copy is not timed).
void BM_ImportBank(benchmark::State& state)
{
    const std::vector<uint8_t> file = SpriteBankBytes(randomBank());
    SpriteModel fresh;
    ResetSpriteModel(fresh);
    SpriteModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model = fresh;
        state.ResumeTiming();
        const ImportResult result = ImportSprites(model, file, "sbank_01.zsb");
        benchmark::DoNotOptimize(result.count);
    }
}
BENCHMARK(BM_ImportBank)->Unit(benchmark::kMicrosecond);

}  // namespace
