#include "model/Conversion.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#if defined(__clang__)
#define _Bool bool  // glibc's header is written in C, and clang's C++ has no _Bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace zorp {

namespace {

// Each row of a frame becomes one 24-bit mask per rule colour, bit 23 for the frame's left column, as in the
// sprite's bytes. The bytes then follow from the masks with a few bit operations, so the time a frame takes does
// not depend on which colours its pixels have.
template <int Rules>
struct RuleKeys {
    PcColor rules[Rules];
    // The screen word (alpha masked off) each rule matches; a rule no picture pixel has (its top byte set, as
    // the outside colour) gets a key no masked word equals.
    uint32_t words[Rules];
};

template <int Rules>
RuleKeys<Rules> keysOf(const PcColor (&rules)[Rules])
{
    RuleKeys<Rules> keys;
    for (int k = 0; k < Rules; ++k) {
        keys.rules[k] = rules[k];
        keys.words[k] = (rules[k] >> 24) != 0 ? 0xFF000000u : (argbFromPc(rules[k]) & 0x00FFFFFFu);
    }
    return keys;
}

// Rows 21..23 stay zero: whole groups of rows for the bit operations.
constexpr int MaskRows = 24;
template <int Rules>
using FrameMasks = uint32_t[Rules][MaskRows];

// A frame partly outside the picture, pixel by pixel (outside pixels read OutsidePicture).
template <int Rules>
void edgeFrameMasks(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, FrameMasks<Rules>& masks)
{
    for (int r = 0; r < SpriteHeight; ++r) {
        for (int k = 0; k < Rules; ++k)
            masks[k][r] = 0;
        for (int c = 0; c < SpriteWidth; ++c) {
            const PcColor pixel = bitmap.pixel(x + c, y + r);
            for (int k = 0; k < Rules; ++k)
                masks[k][r] |= static_cast<uint32_t>(pixel == keys.rules[k]) << (SpriteWidth - 1 - c);
        }
    }
}

// A frame wholly inside the picture, straight from its words; `top` is its top-left pixel.
template <int Rules>
void insideFrameMasks(const uint32_t* top, long stride, const RuleKeys<Rules>& keys, FrameMasks<Rules>& masks)
{
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        // written out group by group, so that the six groups of four words stay in registers
        // lanes reversed: the packed compare results then leave movemask with the left column highest
        auto group = [&](int i) {
            const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
            return _mm_shuffle_epi32(_mm_and_si128(loaded, rgb), _MM_SHUFFLE(0, 1, 2, 3));
        };
        const __m128i w0 = group(0), w1 = group(1), w2 = group(2), w3 = group(3), w4 = group(4), w5 = group(5);
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            const __m128i key = _mm_set1_epi32(static_cast<int>(keys.words[k]));
            // columns 23..8 in bytes 0..15 of `right`, columns 7..0 in bytes 0..7 of `left`
            const __m128i right = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(w5, key), _mm_cmpeq_epi32(w4, key)),
                                                  _mm_packs_epi32(_mm_cmpeq_epi32(w3, key), _mm_cmpeq_epi32(w2, key)));
            const __m128i left = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(w1, key), _mm_cmpeq_epi32(w0, key)),
                                                 _mm_setzero_si128());
            masks[k][r] = static_cast<uint32_t>(_mm_movemask_epi8(right)) |
                          (static_cast<uint32_t>(_mm_movemask_epi8(left)) << 16);
        }
    }
#else
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        for (int k = 0; k < Rules; ++k)
            masks[k][r] = 0;
        for (int c = 0; c < SpriteWidth; ++c) {
            const uint32_t word = src[c] & 0x00FFFFFFu;
            for (int k = 0; k < Rules; ++k)
                masks[k][r] |= static_cast<uint32_t>(word == keys.words[k]) << (SpriteWidth - 1 - c);
        }
    }
#endif
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORP_HAVE_WIDE_MASKS 1
// The same with eight words a compare, on processors that have it.
template <int Rules>
__attribute__((target("avx2"))) void insideFrameMasksAvx2(const uint32_t* top, long stride, const RuleKeys<Rules>& keys,
                                                          FrameMasks<Rules>& masks)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    // lanes reversed, as above
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    __m256i key[Rules];
    for (int k = 0; k < Rules; ++k)
        key[k] = _mm256_set1_epi32(static_cast<int>(keys.words[k]));
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        const __m256i w0 = _mm256_permutevar8x32_epi32(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), rgb), reverse);
        const __m256i w1 = _mm256_permutevar8x32_epi32(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 8)), rgb), reverse);
        const __m256i w2 = _mm256_permutevar8x32_epi32(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 16)), rgb), reverse);
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            const uint32_t b0 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w0, key[k]))));
            const uint32_t b1 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w1, key[k]))));
            const uint32_t b2 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w2, key[k]))));
            masks[k][r] = (b0 << 16) | (b1 << 8) | b2;
        }
    }
}

// Sixteen words a compare, straight into mask bits, on processors that have it.
template <int Rules>
__attribute__((target("avx512f,avx512vl"))) void insideFrameMasksAvx512(const uint32_t* top, long stride,
                                                                        const RuleKeys<Rules>& keys,
                                                                        FrameMasks<Rules>& masks)
{
    const __m512i rgb = _mm512_set1_epi32(0x00FFFFFF);
    const __m256i rgb8 = _mm256_set1_epi32(0x00FFFFFF);
    // lanes reversed: the left column lands in the highest mask bit
    const __m512i reverse16 = _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i reverse8 = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    __m512i key[Rules];
    __m256i key8[Rules];
    for (int k = 0; k < Rules; ++k) {
        key[k] = _mm512_set1_epi32(static_cast<int>(keys.words[k]));
        key8[k] = _mm256_set1_epi32(static_cast<int>(keys.words[k]));
    }
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        const __m512i left = _mm512_maskz_permutexvar_epi32(0xFFFF, reverse16, _mm512_and_si512(_mm512_loadu_si512(src), rgb));
        const __m256i right = _mm256_permutevar8x32_epi32(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 16)), rgb8),
            reverse8);
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            const uint32_t high = _mm512_cmpeq_epi32_mask(left, key[k]);
            const uint32_t low = _mm256_cmpeq_epi32_mask(right, key8[k]);
            masks[k][r] = (high << 8) | low;
        }
    }
}

// How many pixels a compare takes: 16, 8 or 4, the widest the processor has unless SetCompareWidth narrowed it.
// The C library's answer, found once as every program starts: asking the processor again (libgcc's
// __builtin_cpu_supports) would cost every command its own round of CPUID, which is slow under a hypervisor.
int widestCompare()
{
    if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512VL))
        return 16;
    return CPU_FEATURE_ACTIVE(AVX2) ? 8 : 4;
}

int& compareWidth()
{
    static int width = widestCompare();
    return width;
}
#endif

template <int Rules>
void frameMasks(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, FrameMasks<Rules>& masks)
{
    for (int k = 0; k < Rules; ++k)
        for (int r = SpriteHeight; r < MaskRows; ++r)
            masks[k][r] = 0;
    if (x < 0 || y < 0 || x + SpriteWidth > bitmap.width || y + SpriteHeight > bitmap.height) {
        edgeFrameMasks(bitmap, x, y, keys, masks);
        return;
    }
    const uint32_t* top = bitmap.bits + static_cast<long>(y) * bitmap.stride + x;
#if defined(ZORP_HAVE_WIDE_MASKS)
    switch (compareWidth()) {
    case 16: insideFrameMasksAvx512(top, bitmap.stride, keys, masks); return;
    case 8: insideFrameMasksAvx2(top, bitmap.stride, keys, masks); return;
    default: insideFrameMasks(top, bitmap.stride, keys, masks); return;
    }
#else
    insideFrameMasks(top, bitmap.stride, keys, masks);
#endif
}

// Row r's three bytes from its columns' bits (row 20 also writes byte 63, which the caller sets afterwards).
inline void putRow(SpriteData& data, int r, uint32_t bits)
{
    const uint32_t bytes = __builtin_bswap32(bits << 8);  // the top byte first
    std::memcpy(data.data() + 3 * r, &bytes, sizeof bytes);
}

// The left column of each pair of columns.
constexpr uint32_t PairLeftBits = 0xAAAAAAu;

// The pairs with a pixel of the colour, marked on the pair's left column.
inline uint32_t pairsOf(uint32_t mask) { return (mask | (mask << 1)) & PairLeftBits; }

}  // namespace

ConversionResult CopySprite(const DesignSprite& frame, const BitmapView& bitmap)
{
    ConversionResult result;
    uint32_t bits[MaskRows];
    uint32_t any = 0;
    if (frame.mode == 0) {
        const PcColor rules[1] = {frame.pcColor1};
        FrameMasks<1> masks;
        frameMasks(bitmap, frame.x, frame.y, keysOf(rules), masks);
        uint32_t all = 0xFFFFFFu;
        for (int r = 0; r < SpriteHeight; ++r) {
            any |= masks[0][r];
            all &= masks[0][r];
            putRow(result.data, r, masks[0][r]);
        }
        result.data[63] = static_cast<uint8_t>(frame.c64Color1);
        result.status = any == 0 ? ConversionStatus::Empty
                        : all == 0xFFFFFFu ? ConversionStatus::Full
                                           : ConversionStatus::Neither;
        return result;
    }
    const PcColor rules[3] = {frame.pcColor1, frame.pcColor2, frame.pcColor3};
    FrameMasks<3> masks;
    frameMasks(bitmap, frame.x, frame.y, keysOf(rules), masks);
    for (int r = 0; r < MaskRows; ++r) {
        // the lower-numbered rule wins a pair: %10 colour 1, %11 colour 2, %01 colour 3
        const uint32_t first = pairsOf(masks[0][r]);
        const uint32_t second = pairsOf(masks[1][r]) & ~first;
        const uint32_t third = pairsOf(masks[2][r]) & ~(first | second);
        bits[r] = first | second | ((second | third) >> 1);
        any |= bits[r];
    }
    for (int r = 0; r < SpriteHeight; ++r)
        putRow(result.data, r, bits[r]);
    result.data[63] = static_cast<uint8_t>(frame.c64Color1 + 0x80);
    result.status = any == 0 ? ConversionStatus::Empty : ConversionStatus::Neither;
    return result;
}

int SetCompareWidth(int pixels)
{
#if defined(ZORP_HAVE_WIDE_MASKS)
    const int widest = widestCompare();
    compareWidth() = pixels >= 16 && widest >= 16 ? 16 : pixels >= 8 && widest >= 8 ? 8 : 4;
    return compareWidth();
#else
    (void)pixels;
    return 4;
#endif
}

SpriteData SlotData(StoreOption option, const ConversionResult& result, int32_t mode, const SpriteData& previous)
{
    SpriteData data{};
    switch (option) {
    case StoreOption::CopyData:
        return result.data;
    case StoreOption::KeepData:
        return previous;
    case StoreOption::ClearData:
        return data;
    case StoreOption::FillData:
        data.fill(mode == 0 ? 0xFF : 0xAA);
        return data;
    }
    return result.data;
}

}  // namespace zorp
