#include "model/ReducePicture.h"
#include "model/BuiltInNearest.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zorp {

int NearestTable::level(int channel) { return (std::clamp(channel, 0, 255) * 63 + 127) / 255; }

NearestTable::NearestTable(PaletteChoice choice, ColourDistance distance) : NearestTable(paletteColours(choice), distance) {}

NearestTable::NearestTable(const C64PaletteTable& colours, ColourDistance distance)
    : measure_(colours, distance), entries_(static_cast<size_t>(NearestGridSize), Unknown)
{
    for (size_t i = 0; i < builtInNearestTableCount && !builtIn_; ++i) {
        const BuiltInNearestTable& table = builtInNearestTables[i];
        if (table.colours == colours && table.distance == distance)
            builtIn_ = unpackNearestGrid(table.packed, table.packedSize, entries_.data());
    }
    if (!builtIn_)
        std::fill(entries_.begin(), entries_.end(), Unknown);
}

NearestTable& NearestTable::of(PaletteChoice palette, ColourDistance distance)
{
    static std::unique_ptr<NearestTable> tables[PaletteChoiceCount * 2];
    std::unique_ptr<NearestTable>& table = tables[static_cast<int>(palette) * 2 + static_cast<int>(distance)];
    if (!table)
        table = std::make_unique<NearestTable>(palette, distance);
    return *table;
}

int bayerValue(int size, int x, int y)
{
    // Each doubling puts the smaller matrix four times, scaled by 4, with offsets 0 2 / 3 1.
    int value = 0;
    for (int bit = size / 2; bit >= 1; bit /= 2) {
        const int qx = (x / bit) % 2, qy = (y / bit) % 2;
        const int offset = qy == 0 ? (qx == 0 ? 0 : 2) : (qx == 0 ? 3 : 1);
        value += offset * (size / bit / 2) * (size / bit / 2);
    }
    return value;
}

void diffuseError(float* plane, int width, int height, int x, int y, float error)
{
    auto share = [&](int dx, int dy, float weight) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx < width && ny >= 0 && ny < height)
            plane[static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)] += error * weight;
    };
    share(1, 0, 7.0f / 16);
    share(-1, 1, 3.0f / 16);
    share(0, 1, 5.0f / 16);
    share(1, 1, 1.0f / 16);
}

namespace {

int bayerSize(Dither dither)
{
    switch (dither) {
    case Dither::Bayer2:
        return 2;
    case Dither::Bayer4:
        return 4;
    case Dither::Bayer8:
        return 8;
    default:
        return 0;
    }
}

// One level of the grid, from a channel value that may lie off the 0..255 range or between integers.
int levelOf(float value)
{
    const float clamped = std::clamp(value, 0.0f, 255.0f);
    return static_cast<int>(clamped * 63.0f / 255.0f + 0.5f);
}

}  // namespace

std::vector<uint8_t> reducePicture(const BitmapView& source, PixelView target, const ReduceOptions& options)
{
    return reducePictureWith(NearestTable::of(options.palette, options.distance), source, target, options);
}

std::vector<uint8_t> reducePictureWith(NearestTable& table, const BitmapView& source, PixelView target,
                                       const ReduceOptions& options)
{
    const int width = source.width, height = source.height;
    std::vector<uint8_t> numbers(static_cast<size_t>(width) * static_cast<size_t>(std::max(height, 0)));
    if (width <= 0 || height <= 0)
        return numbers;
    const C64PaletteTable& palette = paletteColours(options.palette);
    const float strength = static_cast<float>(std::clamp(options.strength, 0, 100)) / 100.0f;

    // The cells that get one colour each: single pixels, or pairs of columns for multicolour pixels.
    const int cellWidth = options.multicolourPixels ? 2 : 1;
    const int cells = (width + cellWidth - 1) / cellWidth;
    const size_t planeSize = static_cast<size_t>(cells) * static_cast<size_t>(height);
    std::vector<float> planes[3] = {std::vector<float>(planeSize), std::vector<float>(planeSize),
                                    std::vector<float>(planeSize)};
    for (int y = 0; y < height; ++y)
        for (int cell = 0; cell < cells; ++cell) {
            float sum[3] = {0, 0, 0};
            int count = 0;
            const uint32_t* row = source.bits + static_cast<long>(y) * source.stride;
            for (int x = cell * cellWidth; x < std::min(width, cell * cellWidth + cellWidth); ++x, ++count) {
                const PcColor colour = pcFromArgb(row[x]);
                sum[0] += static_cast<float>(redOf(colour));
                sum[1] += static_cast<float>(greenOf(colour));
                sum[2] += static_cast<float>(blueOf(colour));
            }
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(cells) + static_cast<size_t>(cell);
            for (int c = 0; c < 3; ++c)
                planes[c][at] = sum[c] / static_cast<float>(count);
        }

    const int matrix = bayerSize(options.dither);
    const float spread = 64.0f * strength;  // about one step between neighbouring C64 shades at full strength
    const bool diffuse = options.dither == Dither::FloydSteinberg && strength > 0;
    std::vector<uint8_t> cellNumbers(planeSize);
    for (int y = 0; y < height; ++y)
        for (int cell = 0; cell < cells; ++cell) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(cells) + static_cast<size_t>(cell);
            float value[3] = {planes[0][at], planes[1][at], planes[2][at]};
            if (matrix > 0) {
                const float offset =
                    ((static_cast<float>(bayerValue(matrix, cell, y)) + 0.5f) / static_cast<float>(matrix * matrix) -
                     0.5f) * spread;
                for (float& v : value)
                    v += offset;
            }
            const int r = levelOf(value[0]), g = levelOf(value[1]), b = levelOf(value[2]);
            const int number = table.nearestAtLevels(r, g, b);
            cellNumbers[at] = static_cast<uint8_t>(number);
            if (diffuse) {
                // diffuseError's shares, written out for the inner loop: the same sums in the same order.
                const PcColor chosen = palette[static_cast<size_t>(number)];
                const float chosenChannels[3] = {static_cast<float>(redOf(chosen)),
                                                 static_cast<float>(greenOf(chosen)),
                                                 static_cast<float>(blueOf(chosen))};
                const bool right = cell + 1 < cells, left = cell > 0, below = y + 1 < height;
                for (int c = 0; c < 3; ++c) {
                    const float error = (std::clamp(value[c], 0.0f, 255.0f) - chosenChannels[c]) * strength;
                    float* here = planes[c].data() + at;
                    if (right)
                        here[1] += error * (7.0f / 16);
                    if (below) {
                        float* next = here + cells;
                        if (left)
                            next[-1] += error * (3.0f / 16);
                        next[0] += error * (5.0f / 16);
                        if (right)
                            next[1] += error * (1.0f / 16);
                    }
                }
            }
        }

    std::array<uint32_t, 16> words;
    for (size_t i = 0; i < 16; ++i)
        words[i] = argbFromPc(palette[i]);
    const int rows = std::min(height, target.height), columns = std::min(width, target.width);
    for (int y = 0; y < height; ++y) {
        const uint8_t* rowNumbers = cellNumbers.data() + static_cast<size_t>(y) * static_cast<size_t>(cells);
        uint8_t* numberRow = numbers.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            numberRow[x] = rowNumbers[x / cellWidth];
        if (y < rows && target.bits != nullptr) {
            uint32_t* out = target.bits + static_cast<long>(y) * target.stride;
            for (int x = 0; x < columns; ++x)
                out[x] = words[numberRow[x]];
        }
    }
    return numbers;
}

}  // namespace zorp
