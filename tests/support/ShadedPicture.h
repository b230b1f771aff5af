// A shaded test picture: a background of one flat colour with gradient balls and bands in many shades, as a
// sprite sheet drawn in a paint program looks before it is reduced to C64 colours.
#pragma once
#include "model/BitmapView.h"
#include <cmath>
#include <cstdint>
#include <vector>

namespace zorp::test {

inline uint32_t argbOf(int red, int green, int blue)
{
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return 0xFF000000u | (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
}

// width x height pixels (0xAARRGGBB); shaded balls on a flat dark-blue ground, a horizontal rainbow band at the
// bottom and a grey ramp at the top. Hundreds of distinct colours.
inline std::vector<uint32_t> shadedPicture(int width = 450, int height = 450)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), argbOf(24, 24, 96));
    auto put = [&](int x, int y, uint32_t value) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = value;
    };
    for (int y = 0; y < height / 10; ++y)
        for (int x = 0; x < width; ++x)
            put(x, y, argbOf(x * 255 / width, x * 255 / width, x * 255 / width));
    const int bands = height / 8;
    for (int y = height - bands; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double hue = 6.0 * x / width;
            const double shade = 0.5 + 0.5 * (y - (height - bands)) / bands;
            const int sector = static_cast<int>(hue) % 6;
            const double f = hue - std::floor(hue);
            double r = 0, g = 0, b = 0;
            switch (sector) {
            case 0: r = 1; g = f; break;
            case 1: r = 1 - f; g = 1; break;
            case 2: g = 1; b = f; break;
            case 3: g = 1 - f; b = 1; break;
            case 4: r = f; b = 1; break;
            default: r = 1; b = 1 - f; break;
            }
            put(x, y, argbOf(static_cast<int>(r * 255 * shade), static_cast<int>(g * 255 * shade),
                             static_cast<int>(b * 255 * shade)));
        }
    // Balls lit from the top left, in a few base colours.
    const int baseColours[6][3] = {{220, 60, 40}, {60, 200, 80}, {240, 220, 90}, {90, 120, 240}, {200, 110, 220}, {230, 150, 60}};
    int ball = 0;
    for (int cy = height / 10 + 30; cy < height - bands - 24; cy += 56)
        for (int cx = 30; cx < width - 24; cx += 56, ++ball) {
            const int* base = baseColours[ball % 6];
            const int radius = 22;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy > radius * radius)
                        continue;
                    const double lx = dx + radius * 0.4, ly = dy + radius * 0.4;
                    const double light = 1.15 - std::sqrt(lx * lx + ly * ly) / (radius * 1.6);
                    put(cx + dx, cy + dy, argbOf(static_cast<int>(base[0] * light), static_cast<int>(base[1] * light),
                                                 static_cast<int>(base[2] * light)));
                }
        }
    return pixels;
}

}  // namespace zorp::test
