// The two 4 x 4 C64 colour pickers of the "Draw mode" panel: their picture and what a click on them picks.
#pragma once
#include "editor/EditorState.h"
#include "model/C64Palette.h"
#include <array>

namespace zorp {

constexpr int PaletteGridSize = 74;

// A white field in a black 1-pixel frame; colour 4i + j fills the 16 x 16 cell at (5 + 16j, 5 + 16i).
void DrawPaletteGrid(PixelView view, const C64PaletteTable& palette);

// The grid with a mark in each cell whose colour can paint at the pointer: a white 6 x 6 square in a black
// outline at the cell's centre, seen on every colour.
void MarkPaletteGrid(PixelView view, const C64PaletteTable& palette, const std::array<bool, 16>& marked);

// The colour under (X, Y): 0..15 inside the cells, NoPenColor on the frame and the margin.
int PaletteCellAt(int X, int Y);

// The pen takes the colour under (X, Y) and the picker's mode (0 "Hi-Res", 1 "MultiColor"); returns the colour.
int colpalClick(EditorState& state, int X, int Y, int mode);

}  // namespace zorp
