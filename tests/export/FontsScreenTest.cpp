#include "export/FontsScreen.h"

#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorp {
namespace {


struct View {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(450 * 450, argbFromPc(White));
    PixelView pixelView() { return PixelView{pixels.data(), 450, 450, 450}; }
    BitmapView view() const { return BitmapView{pixels.data(), 450, 450, 450}; }
    void set(int x, int y, PcColor pc = Black) { pixelView().setPc(x, y, pc); }
    // Draws `bytes` (row r = byte r, bit 7 leftmost) into cell (column, row).
    void cell(int column, int row, const std::vector<uint8_t>& bytes)
    {
        for (int r = 0; r < static_cast<int>(bytes.size()); ++r)
            for (int c = 0; c < 8; ++c)
                if (bytes[static_cast<size_t>(r)] & (0x80 >> c))
                    set(8 * column + c, 8 * row + r);
    }
};

SpriteModel startModel()
{
    SpriteModel model;
    ResetSpriteModel(model);
    return model;
}

// Adds a fully set HiRes sprite in slot s at (x, y) to the current object and widens its rectangle
// (corner at (0, 0), as after a store).
void addFullSprite(SpriteModel& model, int s, int x, int y, int colour)
{
    SpriteObject& object = model.current();
    object.slotList[static_cast<size_t>(object.slotCount++)] = static_cast<uint8_t>(s);
    BankSlot& slot = model.slot(s);
    slot.dataIndex = s;
    slot.x = x;
    slot.y = y;
    slot.c64Color1 = colour;
    slot.data.fill(0xFF);
    slot.data[63] = static_cast<uint8_t>(colour);
    object.right = std::max(object.right, x + SpriteWidth);
    object.bottom = std::max(object.bottom, y + SpriteHeight);
}

FontsSettings settingsFor(int width, int height, bool selectedOnly = false, PcColor selectedPc = 0, uint8_t n = 0)
{
    FontsSettings settings;
    settings.objectWidth = width;
    settings.objectHeight = height;
    settings.selectedColorOnly = selectedOnly;
    settings.selectedPc = selectedPc;
    settings.colourNumber = n;
    return settings;
}

std::vector<uint8_t> screenRow(const FontsScreen& result, int row, int columns)
{
    const auto begin = result.screen.begin() + ScreenColumns * row;
    return std::vector<uint8_t>(begin, begin + columns);
}

std::vector<uint8_t> character(const FontsScreen& result, int code)
{
    const auto begin = result.charset.begin() + 8 * code;
    return std::vector<uint8_t>(begin, begin + 8);
}

// The conversion as plainly as it can be said: compare each new cell with characters 0..m-1 in order.
FontsScreen referenceConvert(const BitmapView& view, const FontsSettings& settings)
{
    FontsScreen result;
    result.screen.fill(EmptyCell);
    std::vector<std::vector<uint8_t>> characters;
    const int columns = std::min(settings.objectWidth / 8 + 2, ScreenColumns);
    const int rows = std::min(settings.objectHeight / 8 + 2, ScreenRows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            std::vector<uint8_t> bytes(8, 0);
            bool any = false;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    const PcColor pc = view.pixel(8 * column + c, 8 * row + r);
                    if (settings.selectedColorOnly ? pc == settings.selectedPc : pc != White) {
                        bytes[static_cast<size_t>(r)] |= static_cast<uint8_t>(0x80 >> c);
                        any = true;
                    }
                }
            if (!any)
                continue;
            size_t k = 0;
            while (k < characters.size() && characters[k] != bytes)
                ++k;
            if (k == characters.size())
                characters.push_back(bytes);
            result.screen[static_cast<size_t>(40 * row + column)] = static_cast<uint8_t>(k);
        }
    }
    for (size_t k = 0; k < characters.size(); ++k)
        std::copy(characters[k].begin(), characters[k].end(), result.charset.begin() + static_cast<long>(8 * k));
    result.screen[1023] = settings.colourNumber;
    result.charactersNeeded = static_cast<int>(characters.size());
    return result;
}

const std::vector<uint8_t> FullCell(8, 0xFF);

TEST(FontsScreen, TwoSpritesSideBySideGiveEightColumnsAndFourRows)
{
    SpriteModel model = startModel();
    addFullSprite(model, 0, 0, 0, 0);
    addFullSprite(model, 1, 24, 0, 0);
    View view;
    DrawFontsPreview(view.pixelView(), model, false, 0);
    const FontsSettings settings = FontsSettingsFor(model, false, 0);
    ASSERT_EQ(FontsGridColumns(settings), 8);
    ASSERT_EQ(FontsGridRows(settings), 4);

    const FontsScreen result = ConvertFontsScreen(view.view(), settings);
    const uint8_t F = EmptyCell;
    EXPECT_EQ(screenRow(result, 0, 9), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, F, F, F}));
    EXPECT_EQ(screenRow(result, 1, 9), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, F, F, F}));
    EXPECT_EQ(screenRow(result, 2, 9), std::vector<uint8_t>({1, 1, 1, 1, 1, 1, F, F, F}));
    EXPECT_EQ(screenRow(result, 3, 9), std::vector<uint8_t>(9, F));
    EXPECT_EQ(character(result, 0), FullCell);
    EXPECT_EQ(character(result, 1), std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
    EXPECT_EQ(result.charactersNeeded, 2);
    EXPECT_TRUE(std::all_of(result.charset.begin() + 16, result.charset.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(std::count(result.screen.begin(), result.screen.end(), EmptyCell), 1024 - 18 - 1);
    EXPECT_EQ(result.columnsLeftOut + result.rowsLeftOut, 0);
}

TEST(FontsScreen, CellsAreNumberedInTheOrderTheirFirstCellIsMet)
{
    View view;
    const std::vector<uint8_t> arrow = {0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x18, 0x18};
    const std::vector<uint8_t> dot = {0, 0, 0, 0x10, 0, 0, 0, 0};
    view.cell(1, 0, arrow);
    view.cell(3, 0, dot);
    view.cell(0, 1, arrow);
    view.cell(3, 1, dot);
    view.cell(2, 2, arrow);
    view.set(8 * 2 + 7, 8 * 2 + 7);  // one pixel more: a third character

    const FontsScreen result = ConvertFontsScreen(view.view(), settingsFor(24, 21));
    const uint8_t F = EmptyCell;
    EXPECT_EQ(screenRow(result, 0, 5), std::vector<uint8_t>({F, 0, F, 1, F}));
    EXPECT_EQ(screenRow(result, 1, 5), std::vector<uint8_t>({0, F, F, 1, F}));
    EXPECT_EQ(screenRow(result, 2, 5), std::vector<uint8_t>({F, F, 2, F, F}));
    EXPECT_EQ(character(result, 0), arrow);
    EXPECT_EQ(character(result, 1), dot);
    EXPECT_EQ(result.charactersNeeded, 3);
}

TEST(FontsScreen, SelectedColourDecidesWhichPixelsCount)
{
    struct Row {
        const char* name;
        bool selectedOnly;
        int n;
        std::vector<uint8_t> row0;   // first 9 screen bytes of row 0
        std::vector<uint8_t> row2;
        std::vector<std::vector<uint8_t>> characters;
    };
    const uint8_t F = EmptyCell;
    const std::vector<Row> rows = {
        {"every colour but white", false, 1, {0, 0, 0, 0, 0, 0, F, F, F}, {1, 1, 1, 1, 1, 1, F, F, F},
         {FullCell, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}}},
        {"only colour 2, the sprites' own", true, 2, {0, 0, 0, 0, 0, 0, F, F, F}, {1, 1, 1, 1, 1, 1, F, F, F},
         {FullCell, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}}},
        {"only white: the background counts and shares one full character", true, 1, {F, F, F, F, F, F, 0, 0, F},
         {1, 1, 1, 1, 1, 1, 0, 0, F}, {FullCell, {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}}},
    };
    SpriteModel model = startModel();
    addFullSprite(model, 0, 0, 0, 2);
    addFullSprite(model, 1, 24, 0, 2);
    View view;
    DrawFontsPreview(view.pixelView(), model, false, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FontsScreen result = ConvertFontsScreen(view.view(), FontsSettingsFor(model, row.selectedOnly, row.n));
        EXPECT_EQ(screenRow(result, 0, 9), row.row0);
        EXPECT_EQ(screenRow(result, 2, 9), row.row2);
        ASSERT_EQ(result.charactersNeeded, static_cast<int>(row.characters.size()));
        for (size_t k = 0; k < row.characters.size(); ++k)
            EXPECT_EQ(character(result, static_cast<int>(k)), row.characters[k]) << "character " << k;
        EXPECT_EQ(result.screen[1023], row.n);
    }
}

TEST(FontsScreen, PreviewOfAColourNoSlotHasGivesAnEmptyExport)
{
    SpriteModel model = startModel();
    addFullSprite(model, 0, 0, 0, 2);
    addFullSprite(model, 1, 24, 0, 7);
    View view;
    view.set(5, 5);  // left from an earlier drawing: the preview clears it
    DrawFontsPreview(view.pixelView(), model, true, 5);
    EXPECT_TRUE(std::all_of(view.pixels.begin(), view.pixels.end(), [](uint32_t p) { return p == argbFromPc(White); }));

    const FontsScreen result = ConvertFontsScreen(view.view(), FontsSettingsFor(model, true, 5));
    EXPECT_TRUE(std::all_of(result.charset.begin(), result.charset.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(result.screen.begin(), result.screen.end() - 1, [](uint8_t b) { return b == EmptyCell; }));
    EXPECT_EQ(result.screen[1023], 5);
    EXPECT_EQ(result.charactersNeeded, 0);

    // The same box checked with colour 7 draws only the second sprite, at its stored place.
    DrawFontsPreview(view.pixelView(), model, true, 7);
    EXPECT_EQ(view.view().pixel(3, 3), White);
    EXPECT_EQ(view.view().pixel(24 + 3, 3), model.palette[7]);
}

TEST(FontsScreen, CellsPastTheFortyByTwentyFiveScreenAreLeftOutAndCounted)
{
    struct Row {
        const char* name;
        int width, height;
        std::vector<std::pair<int, int>> blackPixels;
        int columnsLeftOut, rowsLeftOut;
    };
    const std::vector<Row> rows = {
        {"320 wide: the two spare columns are empty, nothing lost", 320, 200, {{319, 199}}, 0, 0},
        {"content in column 40", 330, 10, {{325, 3}}, 1, 0},
        {"content in columns 40 and 44, one row", 360, 10, {{320, 0}, {359, 0}}, 2, 0},
        {"content in rows 25 and 26", 100, 210, {{3, 200}, {3, 209}}, 0, 2},
        {"both", 400, 300, {{399, 0}, {0, 299}}, 1, 1},
        {"a grid far larger than the view is scanned only where the view is", 2000000000, 2000000000, {{449, 449}}, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        View view;
        for (const auto& [x, y] : row.blackPixels)
            view.set(x, y);
        const FontsScreen result = ConvertFontsScreen(view.view(), settingsFor(row.width, row.height));
        EXPECT_EQ(result.columnsLeftOut, row.columnsLeftOut);
        EXPECT_EQ(result.rowsLeftOut, row.rowsLeftOut);
        // Only cells of the screen got codes; nothing spilled into a neighbour row or past offset 999.
        for (size_t offset = 0; offset < 1023; ++offset) {
            const int column = static_cast<int>(offset % 40), screenRowIndex = static_cast<int>(offset / 40);
            bool hasPixel = false;
            for (const auto& [x, y] : row.blackPixels)
                hasPixel = hasPixel || (x / 8 == column && y / 8 == screenRowIndex && x < 320 && y < 200);
            EXPECT_EQ(result.screen[offset] != EmptyCell, hasPixel) << "offset " << offset;
        }
    }
}

TEST(FontsScreen, AtMostTwoHundredFiftyFiveCharactersFit)
{
    for (const int distinct : {255, 256, 300}) {
        SCOPED_TRACE(std::to_string(distinct) + " different cells");
        View view;
        for (int k = 0; k < distinct; ++k)
            view.cell(k % 40, k / 40, {static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(0x80 | (k >> 8))});
        const FontsScreen result = ConvertFontsScreen(view.view(), settingsFor(320, 200));
        EXPECT_EQ(result.charactersNeeded, distinct);
        EXPECT_EQ(result.fits(), distinct <= 255);
        for (int k = 0; k < distinct; ++k)
            EXPECT_EQ(result.screen[static_cast<size_t>(k)], k < 255 ? k : EmptyCell) << "cell " << k;
        EXPECT_EQ(character(result, 254), std::vector<uint8_t>({254, 0x80, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(character(result, 255), std::vector<uint8_t>(8, 0));
    }
}

TEST(FontsScreen, MatchesThePlainConversionOnRandomViews)
{
    std::mt19937 random(10);
    const std::vector<PcColor> colours = {White, Black, 0x4C3A93, 0xFFFFFFu};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        View view;
        const int width = static_cast<int>(random() % 451), height = static_cast<int>(random() % 451);
        // A small pool of cell patterns, so that many cells repeat; a cell may also lie partly outside the object.
        std::vector<std::vector<uint8_t>> pool;
        for (int p = 0; p < 12; ++p) {
            std::vector<uint8_t> bytes(8);
            for (uint8_t& b : bytes)
                b = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
            pool.push_back(bytes);
        }
        for (int cy = 0; cy * 8 < height; ++cy)
            for (int cx = 0; cx * 8 < width; ++cx) {
                const std::vector<uint8_t>& bytes = pool[random() % pool.size()];
                const PcColor pc = colours[random() % colours.size()];
                for (int r = 0; r < 8; ++r)
                    for (int c = 0; c < 8; ++c)
                        if (bytes[static_cast<size_t>(r)] & (0x80 >> c))
                            view.set(8 * cx + c, 8 * cy + r, pc);
            }
        const bool selectedOnly = random() % 2 == 0;
        const FontsSettings settings = settingsFor(width, height, selectedOnly, colours[random() % colours.size()], 3);
        const FontsScreen expected = referenceConvert(view.view(), settings);
        ASSERT_LE(expected.charactersNeeded, 255);
        const FontsScreen result = ConvertFontsScreen(view.view(), settings);
        EXPECT_EQ(result.charactersNeeded, expected.charactersNeeded);
        EXPECT_EQ(result.screen, expected.screen);
        EXPECT_EQ(result.charset, expected.charset);
    }
}

TEST(FontsScreen, ProgramIsTheImageThenCharsetThenScreenAlways3330Bytes)
{
    DisplayerImage image;
    image.fill(0x01);
    image[0] = 0x00;
    image[1] = 0x1F;
    for (const bool withObject : {false, true}) {
        SCOPED_TRACE(withObject ? "one object" : "nothing stored");
        SpriteModel model = startModel();
        if (withObject)
            addFullSprite(model, 0, 0, 0, 14);
        View view;
        DrawFontsPreview(view.pixelView(), model, true, 14);
        const FontsScreen result = ConvertFontsScreen(view.view(), FontsSettingsFor(model, true, 14));
        const std::vector<uint8_t> program = FontsProgramBytes(image, result.charsetAndScreen());
        ASSERT_EQ(program.size(), 3330u);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), program.begin()));
        EXPECT_TRUE(std::equal(result.charset.begin(), result.charset.end(), program.begin() + 258));
        EXPECT_TRUE(std::equal(result.screen.begin(), result.screen.end(), program.begin() + 2306));
        EXPECT_EQ(program[3329], 14);
        EXPECT_EQ(program[2306], withObject ? 0 : EmptyCell);
    }
    EXPECT_THROW(FontsProgramBytes(image, std::vector<uint8_t>(3071)), std::invalid_argument);
}

}  // namespace
}  // namespace zorp
