#include "export/FontsScreen.h"

#include "model/BrowserViews.h"
#include "model/SpriteDrawing.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace zorp {

namespace {

// The 8 bytes of one cell, byte r in bits 8r..8r+7 so that a pattern compares as one number.
using CellPattern = uint64_t;

struct PixelTest {
    const BitmapView& view;
    const FontsSettings& settings;

    // The view's words compared without their alpha byte: the colour that counts, or white that does not.
    uint32_t rgb(PcColor pc) const { return argbFromPc(pc) & 0x00FFFFFFu; }

    uint8_t rowByte(int x0, int y) const
    {
        if (y < 0 || y >= view.height)
            return 0;
        const uint32_t* row = view.bits + static_cast<long>(y) * view.stride;
        const uint32_t target = rgb(settings.selectedColorOnly ? settings.selectedPc : White);
        uint8_t byte = 0;
        for (int c = 0; c < 8; ++c) {
            const int x = x0 + c;
            if (x < 0 || x >= view.width)
                continue;
            const bool same = (row[x] & 0x00FFFFFFu) == target;
            if (same == settings.selectedColorOnly)
                byte = static_cast<uint8_t>(byte | (0x80 >> c));
        }
        return byte;
    }

    CellPattern cell(int column, int row) const
    {
        CellPattern pattern = 0;
        for (int r = 0; r < 8; ++r)
            pattern |= static_cast<CellPattern>(rowByte(8 * column, 8 * row + r)) << (8 * r);
        return pattern;
    }

    bool cellCounts(int column, int row) const { return cell(column, row) != 0; }
};

}  // namespace

FontsSettings FontsSettingsFor(const SpriteModel& model, bool selectedColorOnly, int colour)
{
    const SpriteObject& object = model.current();
    FontsSettings settings;
    settings.objectWidth = object.right - object.left;
    settings.objectHeight = object.bottom - object.top;
    settings.selectedColorOnly = selectedColorOnly;
    settings.selectedPc = model.palette[static_cast<size_t>(colour & 15)];
    settings.colourNumber = static_cast<uint8_t>(colour & 0xFF);
    return settings;
}

int FontsGridColumns(const FontsSettings& settings)
{
    return std::max(0, settings.objectWidth / 8 + 2);
}

int FontsGridRows(const FontsSettings& settings)
{
    return std::max(0, settings.objectHeight / 8 + 2);
}

std::vector<uint8_t> FontsScreen::charsetAndScreen() const
{
    std::vector<uint8_t> bytes(charset.begin(), charset.end());
    bytes.insert(bytes.end(), screen.begin(), screen.end());
    return bytes;
}

FontsScreen ConvertFontsScreen(const BitmapView& view, const FontsSettings& settings)
{
    FontsScreen result;
    result.screen.fill(EmptyCell);
    const PixelTest test{view, settings};
    const int columns = FontsGridColumns(settings);
    const int rows = FontsGridRows(settings);
    const int shownColumns = std::min(columns, ScreenColumns);
    const int shownRows = std::min(rows, ScreenRows);

    // Each pattern met so far and its code; patterns beyond MaxCharacters are only counted.
    std::unordered_map<CellPattern, int> codes;
    codes.reserve(static_cast<size_t>(ScreenColumns * ScreenRows));
    for (int row = 0; row < shownRows; ++row) {
        for (int column = 0; column < shownColumns; ++column) {
            const CellPattern pattern = test.cell(column, row);
            if (pattern == 0)
                continue;
            const auto [found, isNew] = codes.try_emplace(pattern, static_cast<int>(codes.size()));
            const int code = found->second;
            if (code >= MaxCharacters)
                continue;
            if (isNew)
                for (int r = 0; r < 8; ++r)
                    result.charset[static_cast<size_t>(8 * code + r)] = static_cast<uint8_t>(pattern >> (8 * r));
            result.screen[static_cast<size_t>(ScreenColumns * row + column)] = static_cast<uint8_t>(code);
        }
    }
    result.charactersNeeded = static_cast<int>(codes.size());

    // Cells wholly outside the view cannot hold a counting pixel.
    const int viewColumns = std::min(columns, (std::max(view.width, 0) + 7) / 8);
    const int viewRows = std::min(rows, (std::max(view.height, 0) + 7) / 8);
    for (int column = ScreenColumns; column < viewColumns; ++column)
        for (int row = 0; row < viewRows; ++row)
            if (test.cellCounts(column, row)) {
                ++result.columnsLeftOut;
                break;
            }
    for (int row = ScreenRows; row < viewRows; ++row)
        for (int column = 0; column < viewColumns; ++column)
            if (test.cellCounts(column, row)) {
                ++result.rowsLeftOut;
                break;
            }

    result.screen[ScreenBlockBytes - 1] = settings.colourNumber;
    return result;
}

std::string FontsTooManyCharactersText(const FontsScreen& result)
{
    return "This object needs " + std::to_string(result.charactersNeeded) + " different characters, but a C64 character set "
           "holds at most " + std::to_string(MaxCharacters) + " (code $FF stands for an empty cell). Nothing was saved.";
}

std::string FontsLeftOutText(const FontsScreen& result)
{
    auto counted = [](int count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::string parts;
    if (result.columnsLeftOut > 0)
        parts = counted(result.columnsLeftOut, "column", "columns");
    if (result.rowsLeftOut > 0)
        parts += (parts.empty() ? "" : " and ") + counted(result.rowsLeftOut, "row", "rows");
    if (parts.empty())
        return {};
    return "The C64 screen holds " + std::to_string(ScreenColumns) + " columns and " + std::to_string(ScreenRows) +
           " rows of characters: " + parts + " of the object did not fit and were left out of the saved screen.";
}

std::vector<uint8_t> FontsProgramBytes(const DisplayerImage& image, const std::vector<uint8_t>& charsetAndScreen)
{
    if (charsetAndScreen.size() != CharsetBytes + ScreenBlockBytes)
        throw std::invalid_argument("the character set and screen must be " + std::to_string(CharsetBytes + ScreenBlockBytes) +
                                    " bytes, not " + std::to_string(charsetAndScreen.size()));
    std::vector<uint8_t> program(image.begin(), image.end());
    program.insert(program.end(), charsetAndScreen.begin(), charsetAndScreen.end());
    return program;
}

void DrawFontsPreview(PixelView view, const SpriteModel& model, bool selectedColorOnly, int colour)
{
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.setPc(x, y, White);
    const SpriteObject& object = model.current();
    for (int i = 0; i < object.slotCount; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        const BankSlot& slot = model.slot(s);
        if (selectedColorOnly && slot.c64Color1 != colour)
            continue;
        EdShowSprite(view, model, s, slot.dataIndex & 0xFF, slot.x, slot.y, false);
    }
}

FontsScreen ConvertObjectFonts(const SpriteModel& model, bool selectedColorOnly, int colour)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(BrowserViewSize) * BrowserViewSize);
    PixelView view{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
    DrawFontsPreview(view, model, selectedColorOnly, colour);
    return ConvertFontsScreen(view.view(), FontsSettingsFor(model, selectedColorOnly, colour));
}


}  // namespace zorp
