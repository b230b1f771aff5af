// The exact nearest C64 colour of one point of the nearest-colour grid: what a NearestTable measures for an entry
// it has not met yet, and what the build measures for every entry of the built-in palettes' tables.
#pragma once
#include "model/ColourDistance.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorp {

// The grid has 64 levels a channel: a channel value c falls on level (63c + 127) / 255, and a level l stands for
// the colour value (255l + 31) / 63.
constexpr int NearestLevels = 64;
constexpr int nearestLevelValue(int level) { return (level * 255 + 31) / 63; }
constexpr int NearestGridSize = NearestLevels * NearestLevels * NearestLevels;
// An entry's place in a grid: red the slowest, blue the fastest.
constexpr int nearestGridIndex(int red, int green, int blue) { return (red * NearestLevels + green) * NearestLevels + blue; }

class NearestMeasure {
public:
    NearestMeasure(const C64PaletteTable& colours, ColourDistance distance);
    const C64PaletteTable& colours() const { return colours_; }
    ColourDistance distance() const { return distance_; }
    // nearestC64Colour of the levels' colour values, made faster.
    uint8_t operator()(int red, int green, int blue) const;

private:
    C64PaletteTable colours_;
    ColourDistance distance_;
    std::array<Lab, 16> paletteLab_{};
    std::array<double, 16> paletteChroma_{};
    std::array<double, NearestLevels> levelLinear_{};
};

// A whole grid of colour numbers in grid order, packed as runs: each byte a colour number (high four bits) and
// the length of its run less one (low four bits). unpackNearestGrid fills a grid of NearestGridSize entries and
// says whether the runs were exactly that long.
std::vector<uint8_t> packNearestGrid(const std::vector<uint8_t>& grid);
bool unpackNearestGrid(const uint8_t* packed, size_t size, uint8_t* grid);

}  // namespace zorp
