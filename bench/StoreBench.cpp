// The store of a full object against the floor of reading its pixels once.
// The floor that counts is BM_ScanPixelsSum (independent adds as wide as the store reads, so it measures reading,
// not a chain of multiplies); BM_Store250FramesNoise stores over pixels no predictor can learn, a new picture
// each run; BM_Convert250FramesNoise is its conversion without the bank, BM_MatchRowsOnly its matching of the
// pixels with nothing around it.
#include "model/Conversion.h"
#include "model/Frames.h"
#include "model/MatchRows.h"
#include "model/Store.h"

#include <benchmark/benchmark.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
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

// The conversion alone, as the store converts: the same 250 frames over the same kind of picture into 250
// sprites, with no bank.
void BM_Convert250FramesNoise(benchmark::State& state)
{
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    std::vector<SpriteData> sprites(250);
    std::vector<const DesignSprite*> frames;
    std::vector<SpriteData*> into;
    for (int i = 0; i < 250; ++i) {
        frames.push_back(&model.frame(i));
        into.push_back(&sprites[static_cast<size_t>(i)]);
    }
    std::vector<ConversionStatus> statuses(250);
    for (auto _ : state) {
        ConvertSprites(frames, view, into, statuses);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Convert250FramesNoise)->Unit(benchmark::kMicrosecond);

#if defined(__x86_64__)
// The pixel rows of every frame summed with independent adds: one sum per load of a row, carried from row to row
// and folded only at the end, Width words a load. `tops` are the frames' top-left pixels.
uint32_t sumRows4(const std::vector<const uint32_t*>& tops, long stride)
{
    __m128i sum[6] = {};
    for (const uint32_t* top : tops)
        for (int r = 0; r < SpriteHeight; ++r)
            for (int i = 0; i < 6; ++i)
                sum[i] = _mm_add_epi32(sum[i], _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + r * stride + 4 * i)));
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                    _mm_add_epi32(_mm_add_epi32(_mm_add_epi32(sum[0], sum[1]), _mm_add_epi32(sum[2], sum[3])),
                                  _mm_add_epi32(sum[4], sum[5])));
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

__attribute__((target("avx2"))) uint32_t sumRows8(const std::vector<const uint32_t*>& tops, long stride)
{
    __m256i sum[3] = {};
    for (const uint32_t* top : tops)
        for (int r = 0; r < SpriteHeight; ++r)
            for (int i = 0; i < 3; ++i)
                sum[i] = _mm256_add_epi32(sum[i], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + r * stride + 8 * i)));
    alignas(32) uint32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), _mm256_add_epi32(_mm256_add_epi32(sum[0], sum[1]), sum[2]));
    uint32_t total = 0;
    for (const uint32_t lane : lanes)
        total += lane;
    return total;
}

__attribute__((target("avx512f,avx512vl"))) uint32_t sumRows16(const std::vector<const uint32_t*>& tops, long stride)
{
    __m512i left = _mm512_setzero_si512();
    __m256i right = _mm256_setzero_si256();
    for (const uint32_t* top : tops)
        for (int r = 0; r < SpriteHeight; ++r) {
            left = _mm512_add_epi32(left, _mm512_loadu_si512(top + r * stride));
            right = _mm256_add_epi32(right, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + r * stride + 16)));
        }
    alignas(64) uint32_t lanes[24];
    _mm512_store_si512(lanes, left);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes + 16), right);
    uint32_t total = 0;
    for (const uint32_t lane : lanes)
        total += lane;
    return total;
}

#else
uint32_t sumRows4(const std::vector<const uint32_t*>& tops, long stride)
{
    uint32_t sum[SpriteWidth] = {};
    for (const uint32_t* top : tops)
        for (int r = 0; r < SpriteHeight; ++r)
            for (int c = 0; c < SpriteWidth; ++c)
                sum[c] += top[r * stride + c];
    uint32_t total = 0;
    for (const uint32_t lane : sum)
        total += lane;
    return total;
}
uint32_t sumRows8(const std::vector<const uint32_t*>& tops, long stride) { return sumRows4(tops, stride); }
uint32_t sumRows16(const std::vector<const uint32_t*>& tops, long stride) { return sumRows4(tops, stride); }
#endif

// The honest floor: every pixel the store reads, read once, row by row as the store reads them, into sums of
// independent adds. It loads as many words at a time as the store compares (16, 8 or 4, whatever the processor
// has): a floor read narrower than the store reads, or with the sum folded after every row, measures those
// and not the reading (that one took 1.5-2 times as long).
void BM_ScanPixelsSum(benchmark::State& state)
{
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    std::vector<const uint32_t*> tops;
    for (int i = 0; i < 250; ++i)
        tops.push_back(view.bits + static_cast<long>(model.frame(i).y) * view.stride + model.frame(i).x);
    const int width = SetCompareWidth(16);
    for (auto _ : state) {
        const uint32_t sum = width == 16 ? sumRows16(tops, view.stride)
                             : width == 8 ? sumRows8(tops, view.stride)
                                          : sumRows4(tops, view.stride);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScanPixelsSum)->Unit(benchmark::kMicrosecond);

#if defined(ZORP_HAVE_MATCH_ROWS)
// The least the conversion's way of matching costs: its first step alone where the processor has mask registers
// (the frame rows loaded, masked to their colour and compared with the rule colours into planes of bits), over
// the frames of BM_Store250FramesNoise on the same kind of picture, and nothing else (a plain call per frame, but
// no bits made, no slots). Its ratio to BM_ScanPixelsSum is what the matching alone takes over reading the pixels.
void BM_MatchRowsOnly(benchmark::State& state)
{
    if (SetCompareWidth(16) != 16) {
        state.SkipWithError("the rows are matched this way only with AVX-512");
        return;
    }
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    struct Rows {
        const uint32_t* top;
        bool hiRes;
        uint32_t hiResWords[1];
        uint32_t multiWords[3];
    };
    std::vector<Rows> frames;
    for (int i = 0; i < 250; ++i) {
        const DesignSprite& frame = model.frame(i);
        auto word = [](PcColor pc) { return argbFromPc(pc) & 0x00FFFFFFu; };
        frames.push_back({view.bits + static_cast<long>(frame.y) * view.stride + frame.x, frame.mode == 0,
                          {word(frame.pcColor1)},
                          {word(frame.pcColor1), word(frame.pcColor2), word(frame.pcColor3)}});
    }
    alignas(64) uint8_t planes[3][SpriteBytes];
    for (auto _ : state) {
        for (const Rows& rows : frames) {
            if (rows.hiRes)
                MatchRowsAvx512(rows.top, view.stride, rows.hiResWords, planes);
            else
                MatchRowsAvx512(rows.top, view.stride, rows.multiWords, planes);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(planes);
    }
}
BENCHMARK(BM_MatchRowsOnly)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
