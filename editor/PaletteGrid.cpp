#include "editor/PaletteGrid.h"

#include "editor/ZoomModel.h"

namespace zorp {

void DrawPaletteGrid(PixelView view, const C64PaletteTable& palette)
{
    FillRect(view, 0, 0, PaletteGridSize, PaletteGridSize, 0x000000);
    FillRect(view, 1, 1, PaletteGridSize - 1, PaletteGridSize - 1, 0xFFFFFF);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            FillRect(view, 5 + 16 * j, 5 + 16 * i, 21 + 16 * j, 21 + 16 * i, palette[static_cast<size_t>(4 * i + j)]);
}

void MarkPaletteGrid(PixelView view, const C64PaletteTable& palette, const std::array<bool, 16>& marked)
{
    DrawPaletteGrid(view, palette);
    for (int colour = 0; colour < 16; ++colour) {
        if (!marked[static_cast<size_t>(colour)])
            continue;
        const int x = 5 + 16 * (colour % 4) + 5, y = 5 + 16 * (colour / 4) + 5;
        FillRect(view, x, y, x + 6, y + 6, 0x000000);
        FillRect(view, x + 1, y + 1, x + 5, y + 5, 0xFFFFFF);
    }
}

int PaletteCellAt(int X, int Y)
{
    if (X > 5 && X < 69 && Y > 5 && Y < 69)
        return (X - 5) / 16 + 4 * ((Y - 5) / 16);
    return NoPenColor;
}

int colpalClick(EditorState& state, int X, int Y, int mode)
{
    const int c = PaletteCellAt(X, Y);
    state.penColor = static_cast<uint8_t>(c);
    state.penMode = static_cast<uint8_t>(mode);
    return c;
}

}  // namespace zorp
