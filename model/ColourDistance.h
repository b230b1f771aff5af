// How far apart two colours look: CIEDE2000 in CIELAB (sRGB, D65), or plain RGB; and the nearest C64 colour.
#pragma once
#include "model/C64Palette.h"

namespace zorp {

enum class ColourDistance { Ciede2000 = 0, Rgb = 1 };

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// An 8-bit sRGB colour (each channel 0..255) in CIELAB under the D65 white.
Lab labFromRgb(int red, int green, int blue);
// The two steps of it: one channel made linear, and the three linear channels in CIELAB. labFromRgb gives exactly
// labFromLinear(linearFromSrgb(red), linearFromSrgb(green), linearFromSrgb(blue)).
double linearFromSrgb(int channel);
Lab labFromLinear(double red, double green, double blue);
// The CIEDE2000 colour difference with kL = kC = kH = 1.
double ciede2000(const Lab& first, const Lab& second);
// A value never above ciede2000(first, second), and close to it, made without the hue angles: the lightness and
// chroma terms exactly, the hue term from the distance of the two colours in the a'b' plane, with the hue
// weighting and the rotation term at their bounds. A search for the nearest colour skips every colour whose bound
// is already past the best distance.
double ciede2000LowerBound(const Lab& first, const Lab& second);

// The C64 colour number whose palette entry is nearest to the 8-bit colour (channels clamped to 0..255);
// on a tie the lower number wins.
int nearestC64Colour(const C64PaletteTable& palette, ColourDistance distance, int red, int green, int blue);

constexpr int redOf(PcColor colour) { return static_cast<int>(colour & 0xFFu); }
constexpr int greenOf(PcColor colour) { return static_cast<int>((colour >> 8) & 0xFFu); }
constexpr int blueOf(PcColor colour) { return static_cast<int>((colour >> 16) & 0xFFu); }

}  // namespace zorp
