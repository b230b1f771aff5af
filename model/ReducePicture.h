// Reduces any picture to the 16 C64 colours of a palette, optionally dithered, optionally in multicolour pairs.
#pragma once
#include "model/BitmapView.h"
#include "model/C64Palettes.h"
#include "model/ColourDistance.h"
#include "model/NearestMeasure.h"
#include <array>
#include <cstdint>
#include <vector>

namespace zorp {

enum class Dither { None = 0, Bayer2 = 1, Bayer4 = 2, Bayer8 = 3, FloydSteinberg = 4 };

struct ReduceOptions {
    PaletteChoice palette = PaletteChoice::Zorp;
    ColourDistance distance = ColourDistance::Ciede2000;
    Dither dither = Dither::None;
    int strength = 100;  // percent 0..100 of the dither: the spread of the ordered pattern, the share of error passed on
    bool multicolourPixels = false;  // each pair of columns (0-1, 2-3, ...) of a row becomes one colour
    bool operator==(const ReduceOptions&) const = default;
};

// The nearest C64 colour of every colour, on the grid of NearestLevels levels a channel (NearestMeasure.h), so a
// reduction looks most pixels up instead of measuring 16 distances; one table a palette and distance. A table of
// colours the build measured (a built-in palette's, colour for colour) starts whole from the build's table; any
// other measures each entry the first time it is asked for and keeps it. Used by the GUI thread only.
class NearestTable {
public:
    static constexpr int Levels = NearestLevels;
    // The table of the run.
    static NearestTable& of(PaletteChoice palette, ColourDistance distance);
    NearestTable(PaletteChoice palette, ColourDistance distance);
    // A table of any 16 colours.
    NearestTable(const C64PaletteTable& colours, ColourDistance distance);

    static int level(int channel);
    static int levelValue(int level) { return nearestLevelValue(level); }

    // Whether the table started from one the build measured.
    bool builtIn() const { return builtIn_; }

    // The colour number for 8-bit channels (clamped to 0..255).
    int nearest(int red, int green, int blue) { return nearestAtLevels(level(red), level(green), level(blue)); }
    int nearestAtLevels(int red, int green, int blue)
    {
        uint8_t& entry = entries_[static_cast<size_t>(nearestGridIndex(red, green, blue))];
        if (entry == Unknown)
            entry = measure_(red, green, blue);
        return entry;
    }

private:
    static constexpr uint8_t Unknown = 0xFF;

    NearestMeasure measure_;
    std::vector<uint8_t> entries_;
    bool builtIn_ = false;
};

// The threshold matrix of ordered dithering, size 2, 4 or 8: each value 0..size*size-1 once.
int bayerValue(int size, int x, int y);

// Floyd-Steinberg on one channel of a width x height plane: 7/16 of the error to the right, 3/16 below left,
// 5/16 below, 1/16 below right. Shares that would fall outside the picture are dropped, so no error wraps
// round to the other edge or leaves the plane.
void diffuseError(float* plane, int width, int height, int x, int y, float error);

// Writes every pixel of the source into the target (same size) as the PC colour of its palette entry; for
// ZORP's own palette that is exactly its C64Palette entry. Returns the colour number of every pixel.
std::vector<uint8_t> reducePicture(const BitmapView& source, PixelView target, const ReduceOptions& options);
// The same with a table of the options' palette and distance other than the run's.
std::vector<uint8_t> reducePictureWith(NearestTable& table, const BitmapView& source, PixelView target,
                                       const ReduceOptions& options);

}  // namespace zorp
