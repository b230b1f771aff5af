#include "model/ReducePicture.h"
#include "tests/support/ShadedPicture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace zorp {
namespace {

TEST(ColourDistance, Ciede2000MatchesPublishedPairs)
{
    // Pairs with their published CIEDE2000 differences (Sharma, Wu and Dalal's test data).
    struct Row {
        Lab first, second;
        double expected;
    };
    const Row rows[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(ciede2000(row.first, row.second), row.expected, 1e-4);
        EXPECT_NEAR(ciede2000(row.second, row.first), row.expected, 1e-4);
    }
    const Lab white = labFromRgb(255, 255, 255);
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-3);
    EXPECT_NEAR(white.b, 0, 1e-3);
}

TEST(ColourDistance, TheLowerBoundNeverPassesTheDistance)
{
    // Random colours against each other and against the palettes' entries, the nearest-colour search's use.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lightness(0, 100), axis(-128, 128);
    std::vector<Lab> colours;
    for (int choice = 0; choice < PaletteChoiceCount; ++choice)
        for (PcColor entry : paletteColours(static_cast<PaletteChoice>(choice)))
            colours.push_back(labFromRgb(redOf(entry), greenOf(entry), blueOf(entry)));
    for (int n = 0; n < 400; ++n)
        colours.push_back({lightness(random), axis(random), axis(random)});
    colours.push_back({50, 0, 0});
    colours.push_back({50, 0, 0.0001});
    for (const Lab& first : colours)
        for (const Lab& second : colours) {
            const double distance = ciede2000(first, second), bound = ciede2000LowerBound(first, second);
            ASSERT_LE(bound, distance) << first.L << " " << first.a << " " << first.b << " / " << second.L << " "
                                       << second.a << " " << second.b;
            ASSERT_GE(bound, 0);
        }
}

TEST(ColourDistance, NearestColoursUnderEachPaletteAndDistance)
{
    // Expected number for ZORP/CIEDE2000, ZORP/RGB, Pepto/CIEDE2000, Pepto/RGB, Colodore/CIEDE2000, Colodore/RGB.
    struct Row {
        const char* name;
        int red, green, blue;
        int expected[6];
    };
    const Row rows[] = {
        {"pure red: Pepto's red is dark, so CIEDE2000 takes light red", 255, 0, 0, {2, 2, 10, 2, 10, 8}},
        {"pure blue", 0, 0, 255, {6, 6, 6, 6, 6, 6}},
        {"mid grey", 128, 128, 128, {12, 12, 15, 12, 12, 12}},
        {"dark brown", 100, 60, 20, {9, 9, 8, 2, 9, 9}},
        {"olive yellow", 200, 200, 50, {7, 8, 7, 7, 7, 7}},
        {"sky blue", 30, 90, 200, {6, 6, 14, 14, 14, 6}},
        {"teal", 0, 128, 128, {11, 11, 3, 6, 12, 6}},
        {"pale pink", 250, 180, 200, {10, 15, 1, 1, 10, 15}},
        {"dark violet", 60, 20, 90, {6, 11, 6, 6, 6, 11}},
        {"tan", 140, 100, 60, {9, 2, 8, 10, 8, 8}},
    };
    for (const Row& row : rows)
        for (int column = 0; column < 6; ++column) {
            const auto palette = static_cast<PaletteChoice>(column / 2);
            const auto distance = static_cast<ColourDistance>(column % 2);
            SCOPED_TRACE(::testing::Message() << row.name << ", " << paletteName(palette) << ", column " << column);
            EXPECT_EQ(nearestC64Colour(paletteColours(palette), distance, row.red, row.green, row.blue),
                      row.expected[column]);
        }
}

TEST(ColourDistance, EveryPaletteEntryIsItsOwnNearestAndKnownByItsNumber)
{
    for (int choice = 0; choice < PaletteChoiceCount; ++choice)
        for (int distance = 0; distance < 2; ++distance) {
            const auto palette = static_cast<PaletteChoice>(choice);
            NearestTable& table = NearestTable::of(palette, static_cast<ColourDistance>(distance));
            for (int i = 0; i < 16; ++i) {
                SCOPED_TRACE(::testing::Message() << paletteName(palette) << " distance " << distance << " entry " << i);
                const PcColor entry = paletteColours(palette)[static_cast<size_t>(i)];
                EXPECT_EQ(nearestC64Colour(paletteColours(palette), static_cast<ColourDistance>(distance),
                                           redOf(entry), greenOf(entry), blueOf(entry)), i);
                EXPECT_EQ(table.nearest(redOf(entry), greenOf(entry), blueOf(entry)), i);
                EXPECT_EQ(exactC64Colour(entry), i);
            }
        }
    EXPECT_EQ(paletteColours(PaletteChoice::Zorp), makeC64Palette());
    EXPECT_EQ(exactC64Colour(0x123456), -1);
}

TEST(NearestTable, MatchesThePlainSearchOnRandomColours)
{
    std::mt19937 random(21);
    for (int choice = 0; choice < PaletteChoiceCount; ++choice)
        for (int distance = 0; distance < 2; ++distance) {
            const auto palette = static_cast<PaletteChoice>(choice);
            NearestTable table(palette, static_cast<ColourDistance>(distance));
            for (int n = 0; n < 3000; ++n) {
                const int r = static_cast<int>(random() % 256), g = static_cast<int>(random() % 256),
                          b = static_cast<int>(random() % 256);
                const int level[3] = {NearestTable::level(r), NearestTable::level(g), NearestTable::level(b)};
                const int expected = nearestC64Colour(paletteColours(palette), static_cast<ColourDistance>(distance),
                                                      NearestTable::levelValue(level[0]),
                                                      NearestTable::levelValue(level[1]),
                                                      NearestTable::levelValue(level[2]));
                ASSERT_EQ(table.nearest(r, g, b), expected) << r << " " << g << " " << b;
                ASSERT_EQ(table.nearest(r, g, b), expected) << "asked twice";
            }
        }
    for (int level = 0; level < NearestTable::Levels; ++level)
        EXPECT_EQ(NearestTable::level(NearestTable::levelValue(level)), level);
    EXPECT_EQ(NearestTable::level(-40), 0);
    EXPECT_EQ(NearestTable::level(300), 63);
}

// The plain search's number for a grid point.
int plainNearest(const C64PaletteTable& colours, ColourDistance distance, int red, int green, int blue)
{
    return nearestC64Colour(colours, distance, NearestTable::levelValue(red), NearestTable::levelValue(green),
                            NearestTable::levelValue(blue));
}

TEST(NearestTable, TheBuildsTablesEqualThePlainSearch)
{
    // Every built-in palette and distance starts from the build's table: every 3rd level a channel and the top
    // level, and for ZORP's own palette under CIEDE2000 (the window's default) every point of the grid.
    std::vector<int> levels;
    for (int level = 0; level < NearestTable::Levels; level += 3)
        levels.push_back(level);
    levels.push_back(NearestTable::Levels - 1);
    for (int choice = 0; choice < PaletteChoiceCount; ++choice)
        for (ColourDistance distance : {ColourDistance::Ciede2000, ColourDistance::Rgb}) {
            const auto palette = static_cast<PaletteChoice>(choice);
            SCOPED_TRACE(::testing::Message() << paletteName(palette) << " distance " << static_cast<int>(distance));
            NearestTable table(palette, distance);
            ASSERT_TRUE(table.builtIn());
            const bool everyPoint = palette == PaletteChoice::Zorp && distance == ColourDistance::Ciede2000;
            for (int r = 0; r < NearestTable::Levels; ++r) {
                if (!everyPoint && std::find(levels.begin(), levels.end(), r) == levels.end())
                    continue;
                for (int g = 0; g < NearestTable::Levels; ++g)
                    for (int b = 0; b < NearestTable::Levels; ++b) {
                        if (!everyPoint && (std::find(levels.begin(), levels.end(), g) == levels.end() ||
                                            std::find(levels.begin(), levels.end(), b) == levels.end()))
                            continue;
                        ASSERT_EQ(table.nearestAtLevels(r, g, b), plainNearest(paletteColours(palette), distance, r, g, b))
                            << r << " " << g << " " << b;
                    }
            }
        }
}

TEST(NearestTable, OtherColoursMeasureTheirOwnTable)
{
    // Colours that differ from every built-in palette, even only in order, never use the build's tables: each
    // point is the plain search's for the table's own colours, and many of them differ from the built-in answer.
    const C64PaletteTable& zorpColours = paletteColours(PaletteChoice::Zorp);
    C64PaletteTable redChanged = zorpColours, greysSwapped = zorpColours, peptoOneOff = paletteColours(PaletteChoice::Pepto);
    redChanged[2] = 0x0000FF;
    std::swap(greysSwapped[11], greysSwapped[12]);
    peptoOneOff[7] += 1;
    const struct {
        const char* name;
        C64PaletteTable colours;
        const C64PaletteTable& builtIn;
        bool differs;  // whether some point's number differs from the built-in palette's
    } rows[] = {
        {"ZORP's red made pure red", redChanged, zorpColours, true},
        {"ZORP's two greys swapped", greysSwapped, zorpColours, true},
        {"Pepto's yellow one step redder", peptoOneOff, paletteColours(PaletteChoice::Pepto), false},
    };
    for (const auto& row : rows)
        for (ColourDistance distance : {ColourDistance::Ciede2000, ColourDistance::Rgb}) {
            SCOPED_TRACE(::testing::Message() << row.name << ", distance " << static_cast<int>(distance));
            NearestTable table(row.colours, distance);
            EXPECT_FALSE(table.builtIn());
            int differing = 0;
            for (int r = 0; r < NearestTable::Levels; r += 3)
                for (int g = 0; g < NearestTable::Levels; g += 3)
                    for (int b = 0; b < NearestTable::Levels; b += 3) {
                        const int expected = plainNearest(row.colours, distance, r, g, b);
                        ASSERT_EQ(table.nearestAtLevels(r, g, b), expected) << r << " " << g << " " << b;
                        differing += expected != plainNearest(row.builtIn, distance, r, g, b);
                    }
            if (row.differs) {
                EXPECT_GT(differing, 0);
            }
        }
}

TEST(NearestTable, PackedGridsUnpackOnlyAtTheirFullSize)
{
    std::mt19937 random(3);
    std::vector<uint8_t> grid(static_cast<size_t>(NearestGridSize));
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<uint8_t>(i / 40 % 2 == 0 ? 5 : random() % 16);  // long runs and short ones
    std::vector<uint8_t> packed = packNearestGrid(grid);
    std::vector<uint8_t> unpacked(grid.size(), 0xFF);
    ASSERT_TRUE(unpackNearestGrid(packed.data(), packed.size(), unpacked.data()));
    EXPECT_EQ(unpacked, grid);
    EXPECT_FALSE(unpackNearestGrid(packed.data(), packed.size() - 1, unpacked.data()));
    packed.push_back(0x10);
    EXPECT_FALSE(unpackNearestGrid(packed.data(), packed.size(), unpacked.data()));
}

struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, PcColor fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), argbFromPc(fill)) {}
    BitmapView view() const { return BitmapView{pixels.data(), width, height, width}; }
    PixelView pixelView() { return PixelView{pixels.data(), width, height, width}; }
};

Picture reduced(const Picture& source, const ReduceOptions& options, std::vector<uint8_t>* numbers = nullptr)
{
    Picture out(source.width, source.height, 0x123456);
    std::vector<uint8_t> result = reducePicture(source.view(), out.pixelView(), options);
    if (numbers)
        *numbers = result;
    return out;
}

TEST(ReducePicture, WritesEachPixelAsItsPaletteEntry)
{
    Picture picture(3, 1, 0);
    PixelView view = picture.pixelView();
    view.setPc(0, 0, 0x0000F0);  // nearly pure red
    view.setPc(1, 0, 0x808080);
    view.setPc(2, 0, 0xFEFEFE);
    for (int choice = 0; choice < PaletteChoiceCount; ++choice) {
        ReduceOptions options;
        options.palette = static_cast<PaletteChoice>(choice);
        std::vector<uint8_t> numbers;
        const Picture out = reduced(picture, options, &numbers);
        SCOPED_TRACE(paletteName(options.palette));
        const C64PaletteTable& colours = paletteColours(options.palette);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(out.view().pixel(x, 0), colours[numbers[static_cast<size_t>(x)]]);
        EXPECT_EQ(numbers[2], 1);
    }
    // ZORP's own palette: exactly the C64Palette entries every view shows.
    std::vector<uint8_t> numbers;
    const Picture out = reduced(picture, ReduceOptions{}, &numbers);
    EXPECT_EQ(out.view().pixel(0, 0), makeC64Palette()[2]);
    EXPECT_EQ(out.view().pixel(2, 0), makeC64Palette()[1]);
}

TEST(ReducePicture, OrderedDitherPatternsOnAFlatGrey)
{
    // A grey halfway between ZORP's dark grey (11) and grey (12): the pattern tiles with the matrix size, only the
    // two neighbouring greys appear, and a pixel of a higher threshold is never darker than one of a lower.
    const PcColor darkGrey = makeC64Palette()[11], grey = makeC64Palette()[12];
    const int mid = (redOf(darkGrey) + redOf(grey)) / 2;
    const Picture picture(16, 16, static_cast<PcColor>(mid | mid << 8 | mid << 16));
    const struct {
        Dither dither;
        int size;
    } rows[] = {{Dither::Bayer2, 2}, {Dither::Bayer4, 4}, {Dither::Bayer8, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        ReduceOptions options;
        options.dither = row.dither;
        std::vector<uint8_t> numbers;
        reduced(picture, options, &numbers);
        auto at = [&](int x, int y) { return numbers[static_cast<size_t>(y * 16 + x)]; };
        std::set<int> used;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                used.insert(at(x, y));
                EXPECT_EQ(at(x, y), at(x % row.size, y % row.size));
            }
        EXPECT_EQ(used, (std::set<int>{11, 12}));
        int light = 0;
        for (int y = 0; y < row.size; ++y)
            for (int x = 0; x < row.size; ++x) {
                light += at(x, y) == 12;
                for (int y2 = 0; y2 < row.size; ++y2)
                    for (int x2 = 0; x2 < row.size; ++x2)
                        if (bayerValue(row.size, x, y) > bayerValue(row.size, x2, y2) && at(x2, y2) == 12) {
                            EXPECT_EQ(at(x, y), 12);
                        }
            }
        EXPECT_NEAR(light, row.size * row.size / 2, row.size * row.size / 4);
        // Without strength there is no pattern: every pixel is the plain nearest grey.
        options.strength = 0;
        reduced(picture, options, &numbers);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 1u);
    }
    // The 2 x 2 matrix is the classic 0 2 / 3 1, and every matrix holds each value once.
    EXPECT_EQ(bayerValue(2, 0, 0), 0);
    EXPECT_EQ(bayerValue(2, 1, 0), 2);
    EXPECT_EQ(bayerValue(2, 0, 1), 3);
    EXPECT_EQ(bayerValue(2, 1, 1), 1);
    for (int size : {2, 4, 8}) {
        std::set<int> values;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                values.insert(bayerValue(size, x, y));
        EXPECT_EQ(values.size(), static_cast<size_t>(size * size));
        EXPECT_EQ(*values.rbegin(), size * size - 1);
    }
}

TEST(ReducePicture, FloydSteinbergErrorStaysInsideThePicture)
{
    // A unit error at each position of a 3 x 3 plane: only neighbours inside get their share, nothing wraps round
    // to the far edge of the next row.
    const struct {
        const char* name;
        int x, y;
        std::map<std::pair<int, int>, float> expected;
    } rows[] = {
        {"middle", 1, 1, {{{2, 1}, 7.f / 16}, {{0, 2}, 3.f / 16}, {{1, 2}, 5.f / 16}, {{2, 2}, 1.f / 16}}},
        {"right edge: no 7/16 into the next row's start", 2, 0, {{{1, 1}, 3.f / 16}, {{2, 1}, 5.f / 16}}},
        {"left edge: no 3/16 onto the row above's end", 0, 1, {{{1, 1}, 7.f / 16}, {{0, 2}, 5.f / 16}, {{1, 2}, 1.f / 16}}},
        {"bottom row", 1, 2, {{{2, 2}, 7.f / 16}}},
        {"bottom right corner", 2, 2, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<float> plane(9, 0.0f);
        diffuseError(plane.data(), 3, 3, row.x, row.y, 1.0f);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const auto found = row.expected.find({x, y});
                EXPECT_FLOAT_EQ(plane[static_cast<size_t>(y * 3 + x)], found == row.expected.end() ? 0.0f : found->second)
                    << x << "," << y;
            }
    }

    // On a whole picture the spread error mixes the two greys around a flat grey, in the right proportion.
    const PcColor darkGrey = makeC64Palette()[11], grey = makeC64Palette()[12];
    const int quarter = (3 * redOf(darkGrey) + redOf(grey)) / 4;
    const Picture picture(40, 40, static_cast<PcColor>(quarter | quarter << 8 | quarter << 16));
    ReduceOptions options;
    options.dither = Dither::FloydSteinberg;
    std::vector<uint8_t> numbers;
    reduced(picture, options, &numbers);
    const long light = std::count(numbers.begin(), numbers.end(), 12);
    const long dark = std::count(numbers.begin(), numbers.end(), 11);
    EXPECT_GE(light + dark, 1500) << "others appear only where hue error adds up";
    EXPECT_NEAR(static_cast<double>(light) / static_cast<double>(light + dark), 0.25, 0.05);

    // A one-pixel-wide and a one-row picture take their error without leaving the plane.
    for (const auto& [w, h] : {std::pair{1, 30}, std::pair{30, 1}}) {
        const Picture thin(w, h, static_cast<PcColor>(quarter | quarter << 8 | quarter << 16));
        reduced(thin, options, &numbers);
        EXPECT_EQ(numbers.size(), 30u);
    }
}

TEST(ReducePicture, MulticolourPixelsGiveOneColourAPair)
{
    // Columns alternate between two colours; each pair (0-1, 2-3, ...) becomes one colour, the last odd column
    // a pair of its own.
    Picture picture(7, 3, 0);
    PixelView view = picture.pixelView();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            view.setPc(x, y, x % 2 == 0 ? makeC64Palette()[1] : makeC64Palette()[6]);
    for (Dither dither : {Dither::None, Dither::Bayer4, Dither::FloydSteinberg}) {
        SCOPED_TRACE(static_cast<int>(dither));
        ReduceOptions options;
        options.dither = dither;
        options.multicolourPixels = true;
        std::vector<uint8_t> numbers;
        reduced(picture, options, &numbers);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; x += 2)
                EXPECT_EQ(numbers[static_cast<size_t>(y * 7 + x)], numbers[static_cast<size_t>(y * 7 + x + 1)]);
        EXPECT_EQ(numbers[6], 1) << "column 6 alone keeps its white";
        // Without the option each pixel keeps its own colour.
        options.multicolourPixels = false;
        options.dither = Dither::None;
        reduced(picture, options, &numbers);
        EXPECT_EQ(numbers[0], 1);
        EXPECT_EQ(numbers[1], 6);
    }
    // The pair of white and blue is reduced as their mix, not as either one.
    ReduceOptions options;
    options.multicolourPixels = true;
    std::vector<uint8_t> numbers;
    reduced(picture, options, &numbers);
    const PcColor white = makeC64Palette()[1], blue = makeC64Palette()[6];
    EXPECT_EQ(numbers[0], nearestC64Colour(makeC64Palette(), ColourDistance::Ciede2000,
                                           (redOf(white) + redOf(blue)) / 2, (greenOf(white) + greenOf(blue)) / 2,
                                           (blueOf(white) + blueOf(blue)) / 2));
}

TEST(ReducePicture, ShadedPictureComesDownToPaletteColours)
{
    const std::vector<uint32_t> pixels = test::shadedPicture(120, 100);
    const BitmapView source{pixels.data(), 120, 100, 120};
    std::set<uint32_t> before(pixels.begin(), pixels.end());
    EXPECT_GT(before.size(), 60u);
    for (Dither dither : {Dither::None, Dither::Bayer8, Dither::FloydSteinberg}) {
        std::vector<uint32_t> out(pixels.size());
        ReduceOptions options;
        options.dither = dither;
        options.palette = PaletteChoice::Colodore;
        reducePicture(source, PixelView{out.data(), 120, 100, 120}, options);
        for (uint32_t argb : out)
            ASSERT_GE(exactC64Colour(pcFromArgb(argb)), 0);
    }
}

}  // namespace
}  // namespace zorp
