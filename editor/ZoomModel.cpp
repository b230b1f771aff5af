#include "editor/ZoomModel.h"

#include <algorithm>
#include <vector>

namespace zorp {

namespace {

int byteIndex(int px, int py) { return 3 * py + px / 8; }
// The low bit of the pair that holds pixel column px.
int pairShift(int px) { return (7 - px) & 6; }

}  // namespace

void FillRect(PixelView view, int x1, int y1, int x2, int y2, PcColor color)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, view.width);
    y2 = std::min(y2, view.height);
    if (x1 >= x2 || y1 >= y2)
        return;
    const uint32_t value = argbFromPc(color);
    for (int y = y1; y < y2; ++y) {
        uint32_t* line = view.bits + static_cast<long>(y) * view.stride;
        std::fill(line + x1, line + x2, value);
    }
}

bool PenFits(const BankSlot& slot, int penColor, int penMode)
{
    if (penMode == 0)
        return slot.mode == 0 && slot.c64Color1 == penColor;
    return slot.mode != 0 && (slot.c64Color1 == penColor || slot.c64Color2 == penColor || slot.c64Color3 == penColor);
}

ScrollMaxima ScrollRanges(const SpriteModel& model, const EditorState& state)
{
    const SpriteObject& object = model.current();
    // An object stored with no sprite has the rectangle (1000, 1000, 24, 21): no negative range.
    return ScrollMaxima{std::max(0, object.right + state.viewOffsetX - object.left),
                        std::max(0, object.bottom + state.viewOffsetY - object.top)};
}

void ZoomModel::RebuildZoomedSprites()
{
    const SpriteObject& object = model_.current();
    const int windowLeft = settings_.scrollX, windowRight = settings_.scrollX + cellsAcross();
    const int windowTop = settings_.scrollY, windowBottom = settings_.scrollY + cellsDown();
    state_.zoomedCount = 0;
    for (int n = 0; n < object.slotCount; ++n) {
        const int s = model_.layerOrder[static_cast<size_t>(n)];
        const int sx = spriteLeft(s), sy = spriteTop(s);
        if (sx <= windowRight && sx + SpriteWidth - 1 >= windowLeft && sy <= windowBottom && sy + SpriteHeight - 1 >= windowTop)
            state_.zoomedSprites[static_cast<size_t>(state_.zoomedCount++)] = static_cast<uint8_t>(s);
    }
}

void ZoomModel::CollectHits(int cx, int cy, HitList& list) const
{
    const int ox = cx + settings_.scrollX, oy = cy + settings_.scrollY;
    list.count = 0;
    for (int n = 0; n < state_.zoomedCount; ++n) {
        const int s = state_.zoomedSprites[static_cast<size_t>(n)];
        const int px = ox - spriteLeft(s), py = oy - spriteTop(s);
        if (px >= 0 && px < SpriteWidth && py >= 0 && py < SpriteHeight)
            list.hits[static_cast<size_t>(list.count++)] =
                HitEntry{static_cast<uint8_t>(s), static_cast<uint8_t>(px), static_cast<uint8_t>(py)};
    }
}

int ZoomModel::PixelValue(int s, int px, int py) const
{
    const uint8_t byte = model_.bank.spriteOf(s)[static_cast<size_t>(byteIndex(px, py))];
    if (model_.slot(s).mode == 0)
        return (byte >> (7 - px % 8)) & 1;
    return (byte >> pairShift(px)) & 3;
}

void ZoomModel::oe_SetPixel(const HitEntry& hit)
{
    const BankSlot& slot = model_.slot(hit.slot);
    uint8_t& v = model_.bank.spriteOf(hit.slot)[static_cast<size_t>(byteIndex(hit.px, hit.py))];
    const CellPoint pixel{hit.px, hit.py};
    if (pixel != state_.lastSetPixel) {
        if (state_.penMode == 0) {
            const uint8_t k = static_cast<uint8_t>(1u << (7 - hit.px % 8));
            switch (settings_.drawMode) {
            case DrawMode::Set: v = static_cast<uint8_t>(v | k); break;
            case DrawMode::Invert: v = static_cast<uint8_t>(v ^ k); break;
            case DrawMode::Clear: v = static_cast<uint8_t>(v & ~k); break;
            }
        } else {
            // Tested in this order, so a later match wins: colour 3 over colour 2 over colour 1.
            int p = 0;
            if (slot.c64Color1 == state_.penColor)
                p = 2;
            if (slot.c64Color2 == state_.penColor)
                p = 3;
            if (slot.c64Color3 == state_.penColor)
                p = 1;
            const int m = pairShift(hit.px);
            const uint8_t P = static_cast<uint8_t>(p << m), M = static_cast<uint8_t>(3 << m);
            switch (settings_.drawMode) {
            case DrawMode::Set: v = static_cast<uint8_t>((v & ~M) | P); break;
            case DrawMode::Invert: v = static_cast<uint8_t>(v ^ P); break;
            case DrawMode::Clear: v = static_cast<uint8_t>(v & ~M); break;
            }
        }
    }
    state_.lastSetPixel = pixel;
}

void ZoomModel::oe_ClearPixel(const HitEntry& hit)
{
    uint8_t& v = model_.bank.spriteOf(hit.slot)[static_cast<size_t>(byteIndex(hit.px, hit.py))];
    if (model_.slot(hit.slot).mode == 0)
        v = static_cast<uint8_t>(v & ~(1u << (7 - hit.px % 8)));
    else
        v = static_cast<uint8_t>(v & ~(3u << pairShift(hit.px)));
}

DrawOutcome ZoomModel::oe_Draw(int X, int Y, PixelView view)
{
    DrawOutcome outcome;
    const CellPoint point{X, Y};
    if (point == state_.lastDrawPoint)
        return outcome;
    state_.lastDrawPoint = point;
    const int z = settings_.zoom;
    const int cx = X / z, cy = Y / z;
    ed_CheckOverMain(cx, cy);
    outcome.checked = true;
    const HitList& hits = state_.hitList;
    if (hits.count == 0)
        return outcome;

    int target = -1;
    for (int i = 0; i < hits.count && target < 0; ++i) {
        const int s = hits.hits[static_cast<size_t>(i)].slot;
        if (model_.spriteEditState[static_cast<size_t>(s)] == SpriteEditState::Editable &&
            PenFits(model_.slot(s), state_.penColor, state_.penMode))
            target = i;
    }
    if (target < 0)
        return outcome;
    const HitEntry targetHit = hits.hits[static_cast<size_t>(target)];
    oe_SetPixel(targetHit);
    outcome.painted = true;
    const int targetRank = model_.layerRank[targetHit.slot];
    for (int i = 0; i < hits.count; ++i) {
        const HitEntry& hit = hits.hits[static_cast<size_t>(i)];
        if (model_.spriteEditState[hit.slot] == SpriteEditState::Editable && model_.layerRank[hit.slot] > targetRank)
            oe_ClearPixel(hit);
    }
    for (int dx = -1; dx <= 1; ++dx)
        oe_RepaintPixel(cx + dx, cy, view);
    return outcome;
}

StrokeStart ZoomModel::StrokeDown(int X, int Y, bool leftButton, PixelView view)
{
    StrokeStart start;
    start.started = leftButton && state_.drawingStroke == 0;
    if (start.started)
        state_.drawingStroke = 1;
    start.draw = oe_Draw(X, Y, view);
    return start;
}

DrawOutcome ZoomModel::StrokeMove(int X, int Y, PixelView view)
{
    ed_CheckOverMain(X / settings_.zoom, Y / settings_.zoom);
    if (state_.drawingStroke != 1)
        return DrawOutcome{true, false};
    DrawOutcome outcome = oe_Draw(X, Y, view);
    outcome.checked = true;
    return outcome;
}

bool ZoomModel::StrokeUp(bool leftButton)
{
    if (!leftButton || state_.drawingStroke != 1)
        return false;
    state_.drawingStroke = 0;
    state_.lastSetPixel = CellPoint{};
    state_.lastDrawPoint = CellPoint{};
    return true;
}

PcColor ZoomModel::pairColor(const BankSlot& slot, int pair) const
{
    return pair == 2 ? c64(slot.c64Color1) : pair == 3 ? c64(slot.c64Color2) : c64(slot.c64Color3);
}

PcColor ZoomModel::emptyCellColor(int ox, int oy) const
{
    if (settings_.showSpriteBackground)
        return c64(settings_.spriteBackgroundColor);
    if (settings_.showBackground)
        return settings_.background.pixel(ox, oy);
    return c64(settings_.backgroundColor);
}

void ZoomModel::fillFoundCell(PixelView view, int cx, int cy, PcColor color, bool leftHalf) const
{
    const int z = settings_.zoom, g = state_.gridSprites;
    // The left cell of a double-wide pixel keeps no gap on the right, so the two halves join.
    FillRect(view, cx * z, cy * z, (cx + 1) * z - (leftHalf ? 0 : g), (cy + 1) * z - g, color);
}

void ZoomModel::fillEmptyCell(PixelView view, int cx, int cy, PcColor color) const
{
    const int z = settings_.zoom, h = state_.gridBackground;
    FillRect(view, cx * z, cy * z, (cx + 1) * z - h, (cy + 1) * z - h, color);
}

void ZoomModel::oe_RepaintPixel(int cx, int cy, PixelView view) const
{
    HitList hits;
    CollectHits(cx, cy, hits);
    int best = -1;
    bool leftHalf = false;
    PcColor color = 0;
    for (int i = 0; i < hits.count; ++i) {
        const HitEntry& hit = hits.hits[static_cast<size_t>(i)];
        const int rank = model_.layerRank[hit.slot];
        if (model_.spriteEditState[hit.slot] == SpriteEditState::Hidden || rank <= best)
            continue;
        const BankSlot& slot = model_.slot(hit.slot);
        const int value = PixelValue(hit.slot, hit.px, hit.py);
        if (value == 0)
            continue;
        color = slot.mode == 0 ? c64(slot.c64Color1) : pairColor(slot, value);
        best = rank;
        leftHalf = slot.mode != 0 && hit.px % 2 == 0;
    }
    if (best != -1)
        fillFoundCell(view, cx, cy, color, leftHalf);
    else
        fillEmptyCell(view, cx, cy, emptyCellColor(cx + settings_.scrollX, cy + settings_.scrollY));
}

void ZoomModel::RepaintCells(PixelView view) const
{
    // Painter's pass over the zoomed sprites instead of a hit list per cell; a pixel replaces what a cell holds only
    // from a sprite of higher rank, exactly the choice the single-cell repaint makes.
    struct Cell {
        PcColor color = 0;
        int16_t best = -1;
        bool leftHalf = false;
    };
    const int W = cellsAcross(), H = cellsDown();
    const int scrollX = settings_.scrollX, scrollY = settings_.scrollY;
    std::vector<Cell> cells(static_cast<size_t>(W * H));
    for (int n = 0; n < state_.zoomedCount; ++n) {
        const int s = state_.zoomedSprites[static_cast<size_t>(n)];
        if (model_.spriteEditState[static_cast<size_t>(s)] == SpriteEditState::Hidden)
            continue;
        const BankSlot& slot = model_.slot(s);
        const SpriteData& data = model_.bank.spriteOf(s);
        const int16_t rank = model_.layerRank[static_cast<size_t>(s)];
        const int cx0 = spriteLeft(s) - scrollX, cy0 = spriteTop(s) - scrollY;
        const int pxFrom = std::max(0, -cx0), pxTo = std::min(SpriteWidth, W - cx0);
        const int pyFrom = std::max(0, -cy0), pyTo = std::min(SpriteHeight, H - cy0);
        const PcColor hiresColor = c64(slot.c64Color1);
        const PcColor pairColors[4] = {0, c64(slot.c64Color3), c64(slot.c64Color1), c64(slot.c64Color2)};
        for (int py = pyFrom; py < pyTo; ++py) {
            Cell* row = &cells[static_cast<size_t>((cy0 + py) * W + cx0)];
            for (int px = pxFrom; px < pxTo; ++px) {
                const uint8_t byte = data[static_cast<size_t>(byteIndex(px, py))];
                Cell& cell = row[px];
                if (rank <= cell.best)
                    continue;
                if (slot.mode == 0) {
                    if ((byte >> (7 - px % 8)) & 1)
                        cell = Cell{hiresColor, rank, false};
                } else if (const int pair = (byte >> pairShift(px)) & 3; pair != 0) {
                    cell = Cell{pairColors[pair], rank, px % 2 == 0};
                }
            }
        }
    }
    for (int cy = 0; cy < H; ++cy)
        for (int cx = 0; cx < W; ++cx) {
            const Cell& cell = cells[static_cast<size_t>(cy * W + cx)];
            if (cell.best != -1)
                fillFoundCell(view, cx, cy, cell.color, cell.leftHalf);
            else
                fillEmptyCell(view, cx, cy, emptyCellColor(cx + scrollX, cy + scrollY));
        }
}

void ZoomModel::OE_ShowSpriteZoom(int s, PixelView view) const
{
    const BankSlot& slot = model_.slot(s);
    const int z = settings_.zoom, g = state_.gridSprites;
    const int dx = spriteLeft(s) - settings_.scrollX, dy = spriteTop(s) - settings_.scrollY;
    if (dx * z >= view.width || dy * z >= view.height)
        return;
    const bool paintTransparent = settings_.showSpriteBackground;
    const PcColor transparentColor = c64(settings_.spriteBackgroundColor);
    const int step = slot.mode == 0 ? 1 : 2;
    // A Multi pair is skipped as a whole when its first column lies left of the window.
    int firstColumn = std::max(0, -dx);
    if (step == 2 && firstColumn % 2 != 0)
        ++firstColumn;
    for (int r = std::max(0, -dy); r < SpriteHeight; ++r) {
        const int y1 = (dy + r) * z;
        for (int c = firstColumn; c < SpriteWidth; c += step) {
            const int x1 = (dx + c) * z;
            const int value = PixelValue(s, c, r);
            if (value != 0) {
                const PcColor color = slot.mode == 0 ? c64(slot.c64Color1) : pairColor(slot, value);
                FillRect(view, x1, y1, x1 + step * z - g, y1 + z - g, color);
            } else if (paintTransparent) {
                FillRect(view, x1, y1, x1 + step * z, y1 + z, transparentColor);
            }
        }
    }
}

void ZoomModel::ShowZoom(PixelView view)
{
    FillRect(view, 0, 0, view.width, view.height, c64(settings_.backgroundColor));
    RebuildZoomedSprites();
    const int z = settings_.zoom, W = cellsAcross(), H = cellsDown(), h = state_.gridBackground;
    if (settings_.showBackground)
        for (int i = 0; i < H; ++i)
            for (int j = 0; j < W; ++j)
                FillRect(view, j * z, i * z, (j + 1) * z - h, (i + 1) * z - h,
                         settings_.background.pixel(j + settings_.scrollX, i + settings_.scrollY));
    if (settings_.fullRepaint) {
        const SpriteObject& object = model_.current();
        for (int n = 0; n < object.slotCount; ++n) {
            const int s = model_.layerOrder[static_cast<size_t>(n)];
            if (model_.spriteEditState[static_cast<size_t>(s)] != SpriteEditState::Hidden)
                OE_ShowSpriteZoom(s, view);
        }
    } else {
        RepaintCells(view);
    }
}

}  // namespace zorp
