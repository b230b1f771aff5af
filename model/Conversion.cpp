#include "model/Conversion.h"

#include "model/MatchRows.h"

#include <array>
#include <bit>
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

// Each row of a frame is read once and compared with every rule colour, a whole register of pixels at a time,
// into one 24-bit mask per rule, column c in bit c. Nothing branches on the pixels, so a frame takes the same time
// whatever colours it holds. The masks become the sprite's bits with byte-wise bit operations (multiBits), still
// in column order, and at the end every byte is turned round, so that the left column is bit 7 as the C64 has it
// (reversing the compare lanes instead would cost a shuffle per register in every row).
// Where the processor has mask registers, the masks go from them straight into one plane per rule (64 bytes in
// the sprite's layout), and the bits are made for all 63 bytes at once: making them row by row costs a dozen scalar
// operations a row, about as much as the compares.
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

// Whether the frame at (x, y) lies wholly inside the picture, so that its rows can be read straight.
inline bool wholeInside(const BitmapView& bitmap, int x, int y)
{
    return x >= 0 && y >= 0 && x + SpriteWidth <= bitmap.width && y + SpriteHeight <= bitmap.height;
}

// Byte 63 of a frame's sprite: its colour, with bit 7 set for Multi.
inline uint8_t lastByteOf(const DesignSprite& frame)
{
    return static_cast<uint8_t>(frame.mode == 0 ? frame.c64Color1 : frame.c64Color1 + 0x80);
}

// Row r's 24 bits as its three bytes. The fourth byte written is the next row's first, which that row writes
// afterwards; row 20's is byte 63, which stays 0 (a mask has 24 bits) until the caller sets it.
inline void putRow(uint8_t* bytes, int r, uint32_t bits)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes + 3 * r, &bits, sizeof bits);
    } else {
        for (int b = 0; b < 4; ++b)
            bytes[3 * r + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
}

// The left column of each pair of columns, in every byte of eight.
constexpr uint64_t PairLeftBits = 0x5555555555555555u;

// The pairs with a pixel of the mask's colour, marked on the pair's left column. No bit crosses into another
// byte: the one shifted in from the next byte lands on a right column and is masked off.
constexpr uint64_t pairsOf(uint64_t mask) { return (mask | (mask >> 1)) & PairLeftBits; }

// Multi bits from the three rules' masks: a pair's left column holds the high bit of its code and the right
// column the low bit; the lower-numbered rule wins: %10 colour 1, %11 colour 2, %01 colour 3.
constexpr uint64_t multiBits(uint64_t first, uint64_t second, uint64_t third)
{
    const uint64_t high = pairsOf(first | second);                    // colour 1 or 2 in the pair
    const uint64_t low = pairsOf(second | third) & ~pairsOf(first);  // colour 2 or 3, and no colour 1
    return high | (low << 1);
}

// A row's bits from its masks: HiRes the colour-1 mask, Multi multiBits.
inline uint32_t rowBits(const uint32_t (&masks)[1]) { return masks[0]; }
inline uint32_t rowBits(const uint32_t (&masks)[3]) { return static_cast<uint32_t>(multiBits(masks[0], masks[1], masks[2])); }

// Each byte of eight turned round (bit 0 to bit 7 and so on).
constexpr uint64_t reversedBitsOfBytes(uint64_t v)
{
    v = ((v >> 1) & 0x5555555555555555u) | ((v & 0x5555555555555555u) << 1);
    v = ((v >> 2) & 0x3333333333333333u) | ((v & 0x3333333333333333u) << 2);
    return ((v >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((v & 0x0F0F0F0F0F0F0F0Fu) << 4);
}

void reverseBitsOfBytes(SpriteData& data)
{
    for (size_t i = 0; i < data.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, data.data() + i, sizeof word);
        word = reversedBitsOfBytes(word);
        std::memcpy(data.data() + i, &word, sizeof word);
    }
}

// What a frame's rows held, and the frame's status from it.
template <int Rules>
struct RowsSeen {
    uint32_t any = 0;          // the bits set in some row
    uint32_t all = 0xFFFFFFu;  // the bits set in every row

    void add(uint32_t bits)
    {
        any |= bits;
        all &= bits;
    }
    ConversionStatus status() const
    {
        if (any == 0)
            return ConversionStatus::Empty;
        return Rules == 1 && all == 0xFFFFFFu ? ConversionStatus::Full : ConversionStatus::Neither;
    }
};

// A frame partly outside the picture, pixel by pixel (outside pixels read OutsidePicture).
template <int Rules>
ConversionStatus edgeFrameBytes(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, SpriteData& data)
{
    RowsSeen<Rules> seen;
    for (int r = 0; r < SpriteHeight; ++r) {
        uint32_t masks[Rules] = {};
        for (int c = 0; c < SpriteWidth; ++c) {
            const PcColor pixel = bitmap.pixel(x + c, y + r);
            for (int k = 0; k < Rules; ++k)
                masks[k] |= static_cast<uint32_t>(pixel == keys.rules[k]) << c;
        }
        const uint32_t bits = rowBits(masks);
        seen.add(bits);
        putRow(data.data(), r, bits);
    }
    reverseBitsOfBytes(data);
    return seen.status();
}

// A frame wholly inside the picture, straight from its words, four a compare; `top` is its top-left pixel.
template <int Rules>
ConversionStatus insideFrameBytes(const uint32_t* top, long stride, const RuleKeys<Rules>& keys, SpriteData& data)
{
    RowsSeen<Rules> seen;
    for (int r = 0; r < SpriteHeight; ++r) {
        const uint32_t* src = top + r * stride;
        uint32_t masks[Rules];
#if defined(__SSE2__)
        const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
        // written out group by group, so that the six groups of four words stay in registers
        auto group = [&](int i) { return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i)), rgb); };
        const __m128i w0 = group(0), w1 = group(1), w2 = group(2), w3 = group(3), w4 = group(4), w5 = group(5);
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
#else
        for (int k = 0; k < Rules; ++k)
            masks[k] = 0;
        for (int c = 0; c < SpriteWidth; ++c) {
            const uint32_t word = src[c] & 0x00FFFFFFu;
            for (int k = 0; k < Rules; ++k)
                masks[k] |= static_cast<uint32_t>(word == keys.words[k]) << c;
        }
#endif
        const uint32_t bits = rowBits(masks);
        seen.add(bits);
        putRow(data.data(), r, bits);
    }
    reverseBitsOfBytes(data);
    return seen.status();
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
__attribute__((target("avx2,bmi"))) ConversionStatus insideFrameBytesAvx2(const uint32_t* top, long stride,
                                                                          const RuleKeys<Rules>& keys, SpriteData& data)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    __m256i key[Rules];
    for (int k = 0; k < Rules; ++k)
        key[k] = _mm256_set1_epi32(static_cast<int>(keys.words[k]));
    RowsSeen<Rules> seen;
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
        const uint32_t bits = rowBits(masks);
        seen.add(bits);
        putRow(data.data(), r, bits);
    }
    // each byte turned round by two nibble lookups
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i reversedHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ReversedNibbles.data()));
    const __m256i reversedLow = _mm256_slli_epi16(reversedHigh, 4);
    for (size_t i = 0; i < data.size(); i += 32) {
        __m256i* at = reinterpret_cast<__m256i*>(data.data() + i);
        const __m256i v = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_shuffle_epi8(reversedLow, _mm256_and_si256(v, low4)),
                                                _mm256_shuffle_epi8(reversedHigh, _mm256_and_si256(_mm256_srli_epi16(v, 4), low4))));
    }
    return seen.status();
}

// One 64-byte plane per rule in the sprite's layout: a bit set for each pixel of the rule's colour.
template <int Rules>
struct Planes {
    alignas(64) uint8_t plane[Rules][SpriteBytes];
};

// pairsOf, 64 bytes at once (GCC's vector operators).
__attribute__((target("avx512f,avx512bw"))) inline __m512i pairsOf512(__m512i plane)
{
    return (plane | _mm512_srli_epi16(plane, 1)) & _mm512_set1_epi8(0x55);
}

// The second pass from the planes of matched rows (byte 63 of each 0), in one 64-byte register: the frame's
// 64 bytes but the last, and its status.
template <int Rules>
__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) inline ConversionStatus
planeBytesAvx512(const uint8_t (*plane)[SpriteBytes], SpriteData& data)
{
    __m512i bits = _mm512_load_si512(plane[0]);
    if constexpr (Rules == 3) {
        // multiBits, 64 bytes at once
        const __m512i first = bits;
        const __m512i second = _mm512_load_si512(plane[1]);
        const __m512i third = _mm512_load_si512(plane[2]);
        const __m512i high = pairsOf512(first | second);
        const __m512i low = pairsOf512(second | third) & ~pairsOf512(first);
        bits = high | _mm512_add_epi8(low, low);
    }
    // each byte turned round by two nibble lookups
    const __m512i low4 = _mm512_set1_epi8(0x0F);
    const __m512i reversedHigh = _mm512_loadu_si512(ReversedNibbles.data());
    const __m512i reversedLow = _mm512_slli_epi16(reversedHigh, 4);
    _mm512_storeu_si512(data.data(), _mm512_shuffle_epi8(reversedLow, bits & low4) |
                                         _mm512_shuffle_epi8(reversedHigh, _mm512_srli_epi16(bits, 4) & low4));
    constexpr __mmask64 Pixels = ~__mmask64{0} >> 1;  // bytes 0..62
    if (_mm512_mask_test_epi8_mask(Pixels, bits, bits) == 0)
        return ConversionStatus::Empty;
    return Rules == 1 && _mm512_mask_cmpneq_epi8_mask(Pixels, bits, _mm512_set1_epi8(-1)) == 0 ? ConversionStatus::Full
                                                                                              : ConversionStatus::Neither;
}

// Sixteen and eight words a compare, the compare results stored from the mask registers straight into the
// planes, and the second pass in one 64-byte register, on processors that have it.
template <int Rules>
__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) ConversionStatus
insideFrameBytesAvx512(const uint32_t* top, long stride, const RuleKeys<Rules>& keys, SpriteData& data)
{
    Planes<Rules> planes;
    for (int k = 0; k < Rules; ++k)
        planes.plane[k][63] = 0;
    MatchRowsAvx512(top, stride, keys.words, planes.plane);
    return planeBytesAvx512<Rules>(planes.plane, data);
}

// How many pixels a compare takes: 16, 8 or 4, the widest the processor has unless SetCompareWidth narrowed it.
// The C library's answer, found once as every program starts: asking the processor again (libgcc's
// __builtin_cpu_supports) would cost every command its own round of CPUID, which is slow under a hypervisor.
int widestCompare()
{
    if (!CPU_FEATURE_ACTIVE(BMI1))
        return 4;
    if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512VL) && CPU_FEATURE_ACTIVE(AVX512BW) &&
        CPU_FEATURE_ACTIVE(AVX512DQ))
        return 16;
    return CPU_FEATURE_ACTIVE(AVX2) ? 8 : 4;
}

int& compareWidth()
{
    static int width = widestCompare();
    return width;
}
#endif

// The frame's 64 bytes but the last, and its status.
template <int Rules>
ConversionStatus frameBytes(const BitmapView& bitmap, int x, int y, const RuleKeys<Rules>& keys, SpriteData& data)
{
    if (!wholeInside(bitmap, x, y))
        return edgeFrameBytes(bitmap, x, y, keys, data);
    const uint32_t* top = bitmap.bits + static_cast<long>(y) * bitmap.stride + x;
#if defined(ZORP_HAVE_WIDE_MASKS)
    switch (compareWidth()) {
    case 16: return insideFrameBytesAvx512(top, bitmap.stride, keys, data);
    case 8: return insideFrameBytesAvx2(top, bitmap.stride, keys, data);
    default: return insideFrameBytes(top, bitmap.stride, keys, data);
    }
#else
    return insideFrameBytes(top, bitmap.stride, keys, data);
#endif
}

#if defined(ZORP_HAVE_WIDE_MASKS)
// A frame whose rows are matched and whose bytes are still to be made.
struct MatchedFrame {
    Planes<3> planes;  // byte 63 of each stays 0
    bool multi = false;
    uint8_t lastByte = 0;
    SpriteData* data = nullptr;
    ConversionStatus* status = nullptr;
};

__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) inline void finishFrame(const MatchedFrame& frame)
{
    *frame.status = frame.multi ? planeBytesAvx512<3>(frame.planes.plane, *frame.data)
                                : planeBytesAvx512<1>(frame.planes.plane, *frame.data);
    (*frame.data)[63] = frame.lastByte;
}

// The frames one after another as insideFrameBytesAvx512 converts them, but each frame's bytes are made after the
// next frame's rows are matched: by then the small stores that wrote its planes are done, and the 64-byte reads
// of the planes need not wait for them. Frames partly outside the picture go the usual way.
__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) void
convertSpritesAvx512(std::span<const DesignSprite* const> frames, const BitmapView& bitmap,
                     std::span<SpriteData* const> sprites, std::span<ConversionStatus> statuses)
{
    MatchedFrame matched[2];
    for (MatchedFrame& frame : matched)
        for (uint8_t(&plane)[SpriteBytes] : frame.planes.plane)
            plane[63] = 0;
    MatchedFrame* pending = nullptr;
    for (size_t i = 0; i < frames.size(); ++i) {
        const DesignSprite& frame = *frames[i];
        if (!wholeInside(bitmap, frame.x, frame.y)) {
            // the sprites are written in the frames' order, as frame by frame
            if (pending != nullptr)
                finishFrame(*pending);
            pending = nullptr;
            statuses[i] = ConvertSprite(frame, bitmap, *sprites[i]);
            continue;
        }
        MatchedFrame& next = pending == &matched[0] ? matched[1] : matched[0];
        const uint32_t* top = bitmap.bits + static_cast<long>(frame.y) * bitmap.stride + frame.x;
        next.multi = frame.mode != 0;
        if (next.multi) {
            const PcColor rules[3] = {frame.pcColor1, frame.pcColor2, frame.pcColor3};
            MatchRowsAvx512(top, bitmap.stride, keysOf(rules).words, next.planes.plane);
        } else {
            const PcColor rules[1] = {frame.pcColor1};
            MatchRowsAvx512(top, bitmap.stride, keysOf(rules).words, next.planes.plane);
        }
        next.lastByte = lastByteOf(frame);
        next.data = sprites[i];
        next.status = &statuses[i];
        if (pending != nullptr)
            finishFrame(*pending);
        pending = &next;
    }
    if (pending != nullptr)
        finishFrame(*pending);
}
#endif

}  // namespace

ConversionStatus ConvertSprite(const DesignSprite& frame, const BitmapView& bitmap, SpriteData& data)
{
    ConversionStatus status;
    if (frame.mode == 0) {
        const PcColor rules[1] = {frame.pcColor1};
        status = frameBytes(bitmap, frame.x, frame.y, keysOf(rules), data);
    } else {
        const PcColor rules[3] = {frame.pcColor1, frame.pcColor2, frame.pcColor3};
        status = frameBytes(bitmap, frame.x, frame.y, keysOf(rules), data);
    }
    data[63] = lastByteOf(frame);
    return status;
}

void ConvertSprites(std::span<const DesignSprite* const> frames, const BitmapView& bitmap,
                    std::span<SpriteData* const> sprites, std::span<ConversionStatus> statuses)
{
#if defined(ZORP_HAVE_WIDE_MASKS)
    if (compareWidth() == 16) {
        convertSpritesAvx512(frames, bitmap, sprites, statuses);
        return;
    }
#endif
    for (size_t i = 0; i < frames.size(); ++i)
        statuses[i] = ConvertSprite(*frames[i], bitmap, *sprites[i]);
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
