#include "designer/FontPlacement.h"

namespace zorp {

FramePosition FontCell(int index)
{
    return FramePosition{FontCellOrigin + FontCellSpacing * (index % FontCellsPerRow),
                         FontCellOrigin + FontCellSpacing * (index / FontCellsPerRow)};
}

namespace {

constexpr int SearchColumns = SpriteWidth - 1;  // the row searches read 23 columns

bool rowHolds(const BitmapView& bitmap, PcColor colour, int x, int y)
{
    for (int c = 0; c < SearchColumns; ++c)
        if (bitmap.pixel(x + c, y) == colour)
            return true;
    return false;
}

bool columnHolds(const BitmapView& bitmap, PcColor colour, int x, int y)
{
    for (int r = 0; r < SpriteHeight; ++r)
        if (bitmap.pixel(x, y + r) == colour)
            return true;
    return false;
}

}  // namespace

void FindGlyphMargins(const BitmapView& bitmap, PcColor colour, int x, int y, GlyphMargins& m)
{
    for (int r = 0; r < SpriteHeight; ++r)
        if (rowHolds(bitmap, colour, x, y + r)) {
            m.top = r;
            break;
        }
    for (int k = SpriteHeight - 1; k >= 1; --k)
        if (rowHolds(bitmap, colour, x, y + m.top + k)) {
            m.bottom = SpriteHeight - k;
            break;
        }
    for (int c = 0; c < SpriteWidth; ++c)
        if (columnHolds(bitmap, colour, x + c, y)) {
            m.left = c;
            break;
        }
    for (int k = SpriteWidth - 1; k >= 1; --k)
        if (columnHolds(bitmap, colour, x + m.left + k, y)) {
            m.right = SpriteWidth - 1 - k;
            break;
        }
}

FramePosition GlyphFramePosition(int x, int y, const GlyphMargins& m, bool centre)
{
    if (centre)
        return FramePosition{x + m.left - m.right / 2, y + m.top - m.bottom / 2};
    return FramePosition{x + m.left, y + m.top};
}

std::string FontAlphabet(bool big)
{
    std::string text;
    for (char c = 'a'; c <= 'z'; ++c)
        text += big ? static_cast<char>(c - 'a' + 'A') : c;
    return text + ",.!?+-/";
}

}  // namespace zorp
