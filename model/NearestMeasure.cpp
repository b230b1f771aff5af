#include "model/NearestMeasure.h"

#include <algorithm>
#include <cmath>

namespace zorp {

NearestMeasure::NearestMeasure(const C64PaletteTable& colours, ColourDistance distance)
    : colours_(colours), distance_(distance)
{
    for (size_t i = 0; i < 16; ++i)
        paletteLab_[i] = labFromRgb(redOf(colours_[i]), greenOf(colours_[i]), blueOf(colours_[i]));
    for (size_t i = 0; i < 16; ++i)
        paletteChroma_[i] = std::sqrt(paletteLab_[i].a * paletteLab_[i].a + paletteLab_[i].b * paletteLab_[i].b);
    for (int level = 0; level < NearestLevels; ++level)
        levelLinear_[static_cast<size_t>(level)] = linearFromSrgb(nearestLevelValue(level));
}

uint8_t NearestMeasure::operator()(int r, int g, int b) const
{
    if (distance_ == ColourDistance::Rgb)
        return static_cast<uint8_t>(
            nearestC64Colour(colours_, distance_, nearestLevelValue(r), nearestLevelValue(g), nearestLevelValue(b)));
    // The same search as nearestC64Colour, with the palette's CIELAB values and the levels' linear values made
    // once. The entry nearest by the plain CIELAB distance is measured first; after it only the entries whose lower
    // bounds do not pass the best distance, so most colours are measured against one or two entries, not sixteen.
    const Lab colour = labFromLinear(levelLinear_[static_cast<size_t>(r)], levelLinear_[static_cast<size_t>(g)],
                                     levelLinear_[static_cast<size_t>(b)]);
    // The first guess: the nearest entry by the plain CIELAB distance.
    size_t best = 0;
    double bestPlain = -1;
    for (size_t i = 0; i < 16; ++i) {
        const double dl = colour.L - paletteLab_[i].L, da = colour.a - paletteLab_[i].a, db = colour.b - paletteLab_[i].b;
        const double plain = dl * dl + da * da + db * db;
        if (bestPlain < 0 || plain < bestPlain) {
            bestPlain = plain;
            best = i;
        }
    }
    double bestDistance = ciede2000(colour, paletteLab_[best]);
    const double chroma = std::sqrt(colour.a * colour.a + colour.b * colour.b);
    for (size_t i = 0; i < 16; ++i) {
        if (i == best)
            continue;
        // A bound with no root first: SL <= 1 + 0.015 |L - 50| for the mean lightness L; dC'^2 + dH'^2 is the a'b'
        // distance, at least the ab distance, and SH < SC <= 1 + 0.045 * 0.75 * (C1 + C2); with the rotation term
        // (|RT| <= 2 sin 60) the chroma and hue terms keep at least 0.133 of their squares. Then the whole bound.
        const Lab& entry = paletteLab_[i];
        const double meanL = (colour.L + entry.L) / 2;
        const double sl = 1 + 0.015 * std::abs(meanL - 50);
        const double sc = 1 + 0.045 * 0.75 * (chroma + paletteChroma_[i]);
        const double dl = (colour.L - entry.L) / sl, da = colour.a - entry.a, db = colour.b - entry.b;
        const double quick = dl * dl + 0.133 * (da * da + db * db) / (sc * sc);
        if (quick > bestDistance * bestDistance * (1 + 1e-9) || ciede2000LowerBound(colour, entry) > bestDistance)
            continue;
        const double d = ciede2000(colour, paletteLab_[i]);
        if (d < bestDistance || (d == bestDistance && i < best)) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

std::vector<uint8_t> packNearestGrid(const std::vector<uint8_t>& grid)
{
    std::vector<uint8_t> packed;
    for (size_t at = 0; at < grid.size();) {
        size_t run = 1;
        while (run < 16 && at + run < grid.size() && grid[at + run] == grid[at])
            ++run;
        packed.push_back(static_cast<uint8_t>(grid[at] << 4 | (run - 1)));
        at += run;
    }
    return packed;
}

bool unpackNearestGrid(const uint8_t* packed, size_t size, uint8_t* grid)
{
    size_t filled = 0;
    for (size_t i = 0; i < size; ++i) {
        const size_t run = (packed[i] & 0x0Fu) + 1u;
        if (filled + run > static_cast<size_t>(NearestGridSize))
            return false;
        std::fill_n(grid + filled, run, static_cast<uint8_t>(packed[i] >> 4));
        filled += run;
    }
    return filled == static_cast<size_t>(NearestGridSize);
}

}  // namespace zorp
