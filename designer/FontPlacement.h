// The font converter without widgets: the cell grid the characters are painted in, the four margin searches
// that find each painted glyph, and the frame placed over it.
#pragma once
#include "designer/SpriteMatrix.h"
#include "model/BitmapView.h"
#include <string>

namespace zorp {

constexpr int FontCellOrigin = 30;
constexpr int FontCellSpacing = 45;
constexpr int FontCellsPerRow = 7;

// Top-left corner of the text cell of character i: column i mod 7, row i div 7.
FramePosition FontCell(int index);

// The margins of a glyph inside its 24 x 21 window. A search that finds nothing keeps the value it had, so
// a space takes the margins of the character before it.
struct GlyphMargins {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const GlyphMargins&) const = default;
};

// The four searches for pixels of exactly `colour` in the window at cell origin (x, y):
// top over rows y..y+20 (23 columns), bottom from row y+T+20 up to y+T+1, left over columns x..x+23,
// right from column x+L+23 back to x+L+1.
void FindGlyphMargins(const BitmapView& bitmap, PcColor colour, int x, int y, GlyphMargins& margins);

// The frame over the glyph: centred (x + L - R/2, y + T - B/2, halves toward zero) or at the glyph's corner.
FramePosition GlyphFramePosition(int x, int y, const GlyphMargins& margins, bool centre);

// The text the "Fonts" group fills in: a..z or A..Z followed by ",.!?+-/".
std::string FontAlphabet(bool big);

}  // namespace zorp
