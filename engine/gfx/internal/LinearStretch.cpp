#include "engine/gfx/internal/LinearStretch.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// Sample positions in 16.16 fixed point, the first pixel centre rounded as SDL rounds it, weights in
// sevenths of a bit (0..128). A pixel before the first sample or past the last one takes the edge pixel.
constexpr int kPrecision = 7, kOne = 1 << kPrecision;

struct Tap {
    int index;   // the first of the two source pixels
    int weight;  // of the second, 0..kOne
};

std::vector<Tap> Taps(int source, int target) {
    std::vector<Tap> taps(static_cast<size_t>(target));
    const int step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(target));
    // Half a step, rounded: where the first target pixel's centre falls, less half a source pixel.
    int position = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (Tap& tap : taps) {
        if (position < 0) {
            tap = {0, 0};
        } else if (int index = static_cast<int>(static_cast<uint32_t>(position) >> 16); index > source - 2) {
            tap = {source - 2, kOne};
        } else {
            tap = {index,
                   static_cast<int>((static_cast<uint32_t>(position) >> (16 - kPrecision)) & (kOne - 1))};
        }
        position += step;
    }
    return taps;
}

// One source row pair weighed into 16-bit sums (at most 255 * 128, so nothing overflows).
void Vertical(const uint8_t* upper, const uint8_t* lower, int upperWeight, int lowerWeight, int bytes,
              uint16_t* out) {
    int k = 0;
#if defined(__SSE2__)
    const __m128i wu = _mm_set1_epi16(static_cast<short>(upperWeight));
    const __m128i wl = _mm_set1_epi16(static_cast<short>(lowerWeight));
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= bytes; k += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + k));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + k));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wu),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wl));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wu),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wl));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 8), hi);
    }
#endif
    for (; k < bytes; ++k) out[k] = static_cast<uint16_t>(upper[k] * upperWeight + lower[k] * lowerWeight);
}

// The output row from the weighed sums: each pixel's two neighbours along the row, shifted down once.
void Horizontal(const uint16_t* sums, const Tap* taps, int width, uint8_t* out) {
    int x = 0;
#if defined(__SSE2__)
    auto pixel = [&](int i) {
        __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + taps[i].index * 4));
        __m128i woven = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const int w = taps[i].weight;
        __m128i weights = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(w) << 16 | (kOne - w)));
        return _mm_srli_epi32(_mm_madd_epi16(woven, weights), 2 * kPrecision);
    };
    for (; x + 4 <= width; x += 4) {
        __m128i low = _mm_packs_epi32(pixel(x), pixel(x + 1)),
                high = _mm_packs_epi32(pixel(x + 2), pixel(x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x) {
        const uint16_t* a = sums + taps[x].index * 4;
        const uint32_t w = static_cast<uint32_t>(taps[x].weight);
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = static_cast<uint8_t>((a[c] * (kOne - w) + a[c + 4] * w) >> (2 * kPrecision));
    }
}

}  // namespace

void StretchLinear(const uint8_t* source, int sourceWidth, int sourceHeight, int sourcePitch, uint8_t* target,
                   int targetWidth, int targetHeight, int targetPitch) {
    if (sourceWidth < 2 || sourceHeight < 2 || targetWidth < 1 || targetHeight < 1) return;
    const std::vector<Tap> across = Taps(sourceWidth, targetWidth), down = Taps(sourceHeight, targetHeight);
    // Room for the last 16-byte read of a pair.
    std::vector<uint16_t> sums(static_cast<size_t>(sourceWidth) * 4 + 8);
    const int bytes = sourceWidth * 4;
    for (int y = 0; y < targetHeight; ++y) {
        const Tap tap = down[static_cast<size_t>(y)];
        const uint8_t* upper = source + static_cast<size_t>(tap.index) * sourcePitch;
        const uint8_t* lower = tap.weight ? upper + sourcePitch : upper;
        Vertical(upper, lower, kOne - tap.weight, tap.weight, bytes, sums.data());
        Horizontal(sums.data(), across.data(), targetWidth, target + static_cast<size_t>(y) * targetPitch);
    }
}

}  // namespace eng
