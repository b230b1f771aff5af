// The store of a full object against the floor of reading its pixels once.
// The floor that counts is BM_ScanPixelsSum (independent adds as wide as the store reads, so it measures reading,
// not a chain of multiplies); BM_Store250FramesNoise stores over pixels no predictor can learn, a new picture
// each run; BM_Convert250FramesNoise is its conversion without the bank, BM_MatchRowsOnly its matching of the
// pixels with nothing around it.
#include "model/Conversion.h"
#include "model/Frames.h"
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

// The conversion alone: the same 250 frames over the same kind of picture into 250 sprites, with no bank.
void BM_Convert250FramesNoise(benchmark::State& state)
{
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    std::vector<SpriteData> sprites(250);
    for (auto _ : state) {
        for (int i = 0; i < 250; ++i)
            benchmark::DoNotOptimize(ConvertSprite(model.frame(i), view, sprites[static_cast<size_t>(i)]));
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

#if defined(__x86_64__)
// The store's matching alone, as its AVX-512 rows do it: each row's 24 pixels loaded and masked to their colour,
// compared with the frame's rule colours (one HiRes, three Multi) and the masks stored, and nothing else: no bits
// made, no slots, no call per frame. Whatever the store does beyond this comes on top.
template <int Rules>
__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) void matchRows(const uint32_t* top, long stride,
                                                                              const uint32_t* words,
                                                                              uint8_t (&planes)[3][64])
{
    typedef __mmask16 Bits16 __attribute__((aligned(1), may_alias));
    const __m512i rgb = _mm512_set1_epi32(0x00FFFFFF);
    const __m256i rgb8 = _mm256_set1_epi32(0x00FFFFFF);
    __m512i key[Rules];
    __m256i key8[Rules];
    for (int k = 0; k < Rules; ++k) {
        key[k] = _mm512_set1_epi32(static_cast<int>(words[k]));
        key8[k] = _mm256_set1_epi32(static_cast<int>(words[k]));
    }
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        const __m512i left = _mm512_and_si512(_mm512_loadu_si512(src), rgb);
        const __m256i right = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 16)), rgb8);
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            *reinterpret_cast<Bits16*>(planes[k] + 3 * r) = _mm512_cmpeq_epi32_mask(left, key[k]);
            planes[k][3 * r + 2] = _mm256_cmpeq_epi32_mask(right, key8[k]);
        }
    }
}

// The least the store's way of matching costs: matchRows over the frames of BM_Store250FramesNoise, on the same
// kind of picture. Its ratio to BM_ScanPixelsSum is what the matching alone takes over reading the pixels.
void BM_MatchRowsOnly(benchmark::State& state)
{
    if (SetCompareWidth(16) != 16) {
        state.SkipWithError("the rows are matched 16 pixels at a time only with AVX-512");
        return;
    }
    const Picture picture = noisePicture();
    const SpriteModel model = fullObject();
    const BitmapView view = picture.view();
    struct Row {
        const uint32_t* top;
        int rules;
        uint32_t words[3];
    };
    std::vector<Row> frames;
    for (int i = 0; i < 250; ++i) {
        const DesignSprite& frame = model.frame(i);
        Row row{view.bits + static_cast<long>(frame.y) * view.stride + frame.x, frame.mode == 0 ? 1 : 3, {}};
        const PcColor rules[3] = {frame.pcColor1, frame.pcColor2, frame.pcColor3};
        for (int k = 0; k < 3; ++k)
            row.words[k] = argbFromPc(rules[k]) & 0x00FFFFFFu;
        frames.push_back(row);
    }
    alignas(64) uint8_t planes[3][64];
    for (auto _ : state) {
        for (const Row& row : frames) {
            if (row.rules == 1)
                matchRows<1>(row.top, view.stride, row.words, planes);
            else
                matchRows<3>(row.top, view.stride, row.words, planes);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(planes);
    }
}
BENCHMARK(BM_MatchRowsOnly)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
