// The first step of converting a frame where the processor has mask registers: its rows matched with the rule
// colours, shared by the conversion and the benchmark that measures this step alone.
#pragma once
#include "model/Records.h"

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZORP_HAVE_MATCH_ROWS 1

namespace zorp {

// Columns 0..15 of a plane's row, written from a mask register at any byte.
typedef __mmask16 PlaneBits16 __attribute__((aligned(1), may_alias));

// Each row of the frame whose top-left pixel is `top`, 24 pixels with the alpha masked off, compared with every
// rule's screen word, sixteen and eight pixels a compare; the results go from the mask registers straight into
// one 64-byte plane per rule in the sprite's layout (column c of row r in bit c % 8 of byte 3r + c / 8). Byte 63
// of each plane is left as it was.
template <int Rules>
__attribute__((target("avx512f,avx512vl,avx512bw,avx512dq"))) inline void
MatchRowsAvx512(const uint32_t* top, long stride, const uint32_t (&words)[Rules], uint8_t (*planes)[SpriteBytes])
{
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
            *reinterpret_cast<PlaneBits16*>(planes[k] + 3 * r) = _mm512_cmpeq_epi32_mask(left, key[k]);
            planes[k][3 * r + 2] = _mm256_cmpeq_epi32_mask(right, key8[k]);
        }
    }
}

}  // namespace zorp
#endif
