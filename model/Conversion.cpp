#include "model/Conversion.h"

#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zorp {

namespace {

// Every row of a frame is read once. Its 24 pixels are compared with each rule colour into one 24-bit mask per
// rule (bit c for column c), the masks become the row's bits with a few bit operations, and the bits are written
// as the row's three bytes at once. No intermediate frame of masks, and no branch that follows the pixels, so a
// frame takes the same time whatever colours it holds.
// The bits come out in column order (column 0 in bit 0); one pass over the 63 bytes at the end turns each byte
// round, so that the left column is bit 7 as the C64 has it. Reversing the compare lanes instead would cost a
// shuffle per group of pixels in every row.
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

// The left column of each pair of columns, in column order.
constexpr uint32_t PairLeftBits = 0x555555u;

// The pairs with a pixel of the colour, marked on the pair's left column.
inline uint32_t pairsOf(uint32_t mask) { return (mask | (mask >> 1)) & PairLeftBits; }

// A row's bits in column order. HiRes: the colour-1 mask. Multi: a pair's left column holds the high bit of its
// code and the right column the low bit; the lower-numbered rule wins: %10 colour 1, %11 colour 2, %01 colour 3.
inline uint32_t rowBits(const uint32_t (&masks)[1]) { return masks[0]; }
inline uint32_t rowBits(const uint32_t (&masks)[3])
{
    const uint32_t high = pairsOf(masks[0] | masks[1]);                     // colour 1 or 2 in the pair
    const uint32_t low = pairsOf(masks[1] | masks[2]) & ~pairsOf(masks[0]);  // colour 2 or 3, and no colour 1
    return high | (low << 1);
}

// What a frame's rows held: `any` has the bits set in some row, `all` those set in every row.
struct RowsSeen {
    uint32_t any = 0;
    uint32_t all = 0xFFFFFFu;
};

// Row r's bits as its three bytes, columns 0..7 first. The fourth byte written is the next row's first, which
// that row writes afterwards; row 20's is byte 63, which the caller sets at the end.
inline void putRow(uint8_t* bytes, int r, uint32_t bits, RowsSeen& seen)
{
    seen.any |= bits;
    seen.all &= bits;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes + 3 * r, &bits, sizeof bits);
    } else {
        for (int b = 0; b < 3; ++b)
            bytes[3 * r + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
}

// Each byte of eight turned round (bit 0 to bit 7 and so on).
constexpr uint64_t reversedBitsOfBytes(uint64_t v)
{
    v = ((v >> 1) & 0x5555555555555555u) | ((v & 0x5555555555555555u) << 1);
    v = ((v >> 2) & 0x3333333333333333u) | ((v & 0x3333333333333333u) << 2);
    return ((v >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((v & 0x0F0F0F0F0F0F0F0Fu) << 4);
}

void reverseBitsOfBytes(uint8_t* bytes)
{
    for (int i = 0; i < SpriteBytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        word = reversedBitsOfBytes(word);
        std::memcpy(bytes + i, &word, sizeof word);
    }
}

// A frame partly outside the picture, pixel by pixel (outside pixels read OutsidePicture).
template <int Rules>
RowsSeen edgeFrameBytes(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, uint8_t* bytes)
{
    RowsSeen seen;
    for (int r = 0; r < SpriteHeight; ++r) {
        uint32_t masks[Rules] = {};
        for (int c = 0; c < SpriteWidth; ++c) {
            const PcColor pixel = bitmap.pixel(x + c, y + r);
            for (int k = 0; k < Rules; ++k)
                masks[k] |= static_cast<uint32_t>(pixel == keys.rules[k]) << c;
        }
        putRow(bytes, r, rowBits(masks), seen);
    }
    reverseBitsOfBytes(bytes);
    return seen;
}

// A frame wholly inside the picture, straight from its words, four a compare; `top` is its top-left pixel.
template <int Rules>
RowsSeen insideFrameBytes(const uint32_t* top, long stride, const RuleKeys<Rules>& keys, uint8_t* bytes)
{
    RowsSeen seen;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        // written out group by group, so that the six groups of four words stay in registers
        auto group = [&](int i) { return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)), rgb); };
        const __m128i w0 = group(0), w1 = group(1), w2 = group(2), w3 = group(3), w4 = group(4), w5 = group(5);
        uint32_t masks[Rules];
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            const __m128i key = _mm_set1_epi32(static_cast<int>(keys.words[k]));
            // the compare results packed to bytes in column order: columns 0..15 in `left`, 16..23 in `right`
            const __m128i left = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(w0, key), _mm_cmpeq_epi32(w1, key)),
                                                 _mm_packs_epi32(_mm_cmpeq_epi32(w2, key), _mm_cmpeq_epi32(w3, key)));
            const __m128i right = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(w4, key), _mm_cmpeq_epi32(w5, key)),
                                                  _mm_setzero_si128());
            masks[k] = static_cast<uint32_t>(_mm_movemask_epi8(left)) |
                       (static_cast<uint32_t>(_mm_movemask_epi8(right)) << 16);
        }
        putRow(bytes, r, rowBits(masks), seen);
    }
#else
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        uint32_t masks[Rules] = {};
        for (int c = 0; c < SpriteWidth; ++c) {
            const uint32_t word = src[c] & 0x00FFFFFFu;
            for (int k = 0; k < Rules; ++k)
                masks[k] |= static_cast<uint32_t>(word == keys.words[k]) << c;
        }
        putRow(bytes, r, rowBits(masks), seen);
    }
#endif
    reverseBitsOfBytes(bytes);
    return seen;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORP_HAVE_WIDE_MASKS 1

// Each nibble 0..15 turned round, once for every 16 bytes of a register, for byte lookups.
constexpr std::array<uint8_t, 64> ReversedNibbles = [] {
    std::array<uint8_t, 64> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(reversedBitsOfBytes(i % 16) >> 4);
    return table;
}();

// The same with eight words a compare, on processors that have it.
template <int Rules>
__attribute__((target("avx2,bmi"))) RowsSeen insideFrameBytesAvx2(const uint32_t* top, long stride,
                                                              const RuleKeys<Rules>& keys, uint8_t* bytes)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    __m256i key[Rules];
    for (int k = 0; k < Rules; ++k)
        key[k] = _mm256_set1_epi32(static_cast<int>(keys.words[k]));
    RowsSeen seen;
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        const __m256i w0 = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), rgb);
        const __m256i w1 = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 8)), rgb);
        const __m256i w2 = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 16)), rgb);
        uint32_t masks[Rules];
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k) {
            const uint32_t b0 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w0, key[k]))));
            const uint32_t b1 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w1, key[k]))));
            const uint32_t b2 = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(w2, key[k]))));
            masks[k] = b0 | (b1 << 8) | (b2 << 16);
        }
        putRow(bytes, r, rowBits(masks), seen);
    }
    // each byte turned round by two nibble lookups
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i reversedHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ReversedNibbles.data()));
    const __m256i reversedLow = _mm256_slli_epi16(reversedHigh, 4);
    for (int i = 0; i < SpriteBytes; i += 32) {
        __m256i* at = reinterpret_cast<__m256i*>(bytes + i);
        const __m256i v = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_shuffle_epi8(reversedLow, _mm256_and_si256(v, low4)),
                                                _mm256_shuffle_epi8(reversedHigh, _mm256_and_si256(_mm256_srli_epi16(v, 4), low4))));
    }
    return seen;
}

// Sixteen and eight words a compare, straight into mask bits, on processors that have it.
template <int Rules>
__attribute__((target("avx512f,avx512vl,avx512bw,bmi"))) RowsSeen insideFrameBytesAvx512(const uint32_t* top, long stride,
                                                                                     const RuleKeys<Rules>& keys,
                                                                                     uint8_t* bytes)
{
    const __m512i rgb = _mm512_set1_epi32(0x00FFFFFF);
    const __m256i rgb8 = _mm256_set1_epi32(0x00FFFFFF);
    __m512i key[Rules];
    __m256i key8[Rules];
    for (int k = 0; k < Rules; ++k) {
        key[k] = _mm512_set1_epi32(static_cast<int>(keys.words[k]));
        key8[k] = _mm256_set1_epi32(static_cast<int>(keys.words[k]));
    }
    RowsSeen seen;
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        const __m512i left = _mm512_and_si512(_mm512_loadu_si512(src), rgb);
        const __m256i right = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 16)), rgb8);
        uint32_t masks[Rules];
        #pragma GCC unroll 3
        for (int k = 0; k < Rules; ++k)
            masks[k] = static_cast<uint32_t>(_mm512_cmpeq_epi32_mask(left, key[k])) |
                       (static_cast<uint32_t>(_mm256_cmpeq_epi32_mask(right, key8[k])) << 16);
        putRow(bytes, r, rowBits(masks), seen);
    }
    // each byte turned round by two nibble lookups, all 64 at once
    const __m512i low4 = _mm512_set1_epi8(0x0F);
    const __m512i reversedHigh = _mm512_loadu_si512(ReversedNibbles.data());
    const __m512i reversedLow = _mm512_slli_epi16(reversedHigh, 4);
    const __m512i v = _mm512_loadu_si512(bytes);
    _mm512_storeu_si512(bytes, _mm512_or_si512(_mm512_shuffle_epi8(reversedLow, _mm512_and_si512(v, low4)),
                                               _mm512_shuffle_epi8(reversedHigh, _mm512_and_si512(_mm512_srli_epi16(v, 4), low4))));
    return seen;
}

// How many pixels a compare takes: 16, 8 or 4, the widest the processor has unless SetCompareWidth narrowed it.
int widestCompare()
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("bmi"))
        return 4;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
        return 16;
    return __builtin_cpu_supports("avx2") ? 8 : 4;
}

int& compareWidth()
{
    static int width = widestCompare();
    return width;
}
#endif

// The frame's 64 bytes but the last, and what its rows held.
template <int Rules>
RowsSeen frameBytes(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, uint8_t* bytes)
{
    if (x < 0 || y < 0 || x + SpriteWidth > bitmap.width || y + SpriteHeight > bitmap.height)
        return edgeFrameBytes(bitmap, x, y, keys, bytes);
    const uint32_t* top = bitmap.bits + static_cast<long>(y) * bitmap.stride + x;
#if defined(ZORP_HAVE_WIDE_MASKS)
    switch (compareWidth()) {
    case 16: return insideFrameBytesAvx512(top, bitmap.stride, keys, bytes);
    case 8: return insideFrameBytesAvx2(top, bitmap.stride, keys, bytes);
    default: return insideFrameBytes(top, bitmap.stride, keys, bytes);
    }
#else
    return insideFrameBytes(top, bitmap.stride, keys, bytes);
#endif
}

}  // namespace

ConversionStatus ConvertSprite(const DesignSprite& frame, const BitmapView& bitmap, SpriteData& data)
{
    if (frame.mode == 0) {
        const PcColor rules[1] = {frame.pcColor1};
        const RowsSeen seen = frameBytes(bitmap, frame.x, frame.y, keysOf(rules), data.data());
        data[63] = static_cast<uint8_t>(frame.c64Color1);
        return seen.any == 0 ? ConversionStatus::Empty
               : seen.all == 0xFFFFFFu ? ConversionStatus::Full
                                       : ConversionStatus::Neither;
    }
    const PcColor rules[3] = {frame.pcColor1, frame.pcColor2, frame.pcColor3};
    const RowsSeen seen = frameBytes(bitmap, frame.x, frame.y, keysOf(rules), data.data());
    data[63] = static_cast<uint8_t>(frame.c64Color1 + 0x80);
    return seen.any == 0 ? ConversionStatus::Empty : ConversionStatus::Neither;
}

ConversionResult CopySprite(const DesignSprite& frame, const BitmapView& bitmap)
{
    ConversionResult result;
    result.status = ConvertSprite(frame, bitmap, result.data);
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
