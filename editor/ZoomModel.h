// The zoom editor's pixel model: which stored sprites lie under a cell, how a pen stroke changes their bytes,
// and how cells and whole sprites are painted magnified.
#pragma once
#include "editor/EditorState.h"
#include "model/SpriteModel.h"

namespace zorp {

// Fills x1..x2-1, y1..y2-1 (left and top edge included, right and bottom excluded), clipped to the view.
void FillRect(PixelView view, int x1, int y1, int x2, int y2, PcColor color);

// A HiRes pen fits a HiRes slot of the pen's colour; a Multicolor pen fits a Multi slot with any colour equal to it.
bool PenFits(const BankSlot& slot, int penColor, int penMode);

// The largest scroll positions: the object's width and height plus the display offsets.
struct ScrollMaxima {
    int x = 0;
    int y = 0;
};
ScrollMaxima ScrollRanges(const SpriteModel& model, const EditorState& state);

// What one draw step did.
struct DrawOutcome {
    bool checked = false;  // the hit list was rebuilt for this point (the labels are due)
    bool painted = false;  // a target sprite received the pen
};

struct StrokeStart {
    bool started = false;  // a left press began a stroke
    DrawOutcome draw;
};

// Works on the model's bank data and the editor state with the settings of the moment; cheap to build per call.
class ZoomModel {
public:
    ZoomModel(SpriteModel& model, EditorState& state, const ZoomSettings& settings)
        : model_(model), state_(state), settings_(settings) {}

    int cellsAcross() const { return settings_.viewWidth / settings_.zoom; }  // W
    int cellsDown() const { return settings_.viewHeight / settings_.zoom; }   // H

    // Top-left object pixel of slot s as displayed.
    int spriteLeft(int s) const { return model_.slot(s).x + state_.viewOffsetX; }
    int spriteTop(int s) const { return model_.slot(s).y + state_.viewOffsetY; }

    // The current object's slots whose box meets the window (bounds inclusive), back to front; Hidden ones too.
    void RebuildZoomedSprites();

    // The zoomed sprites under cell (cx, cy), back to front.
    void CollectHits(int cx, int cy, HitList& list) const;
    void ed_CheckOverMain(int cx, int cy) { CollectHits(cx, cy, state_.hitList); }

    // The pixel of slot s at (px, py) through its dataIndex: HiRes 0 or 1, Multi the pair 0..3 of its double-wide pixel.
    int PixelValue(int s, int px, int py) const;

    // One draw step at view point (X, Y): the first Editable sprite (back to front) that fits the pen gets the pen,
    // the Editable sprites in front of it lose that pixel, and the cells left, under and right are repainted.
    DrawOutcome oe_Draw(int X, int Y, PixelView view);
    void oe_SetPixel(const HitEntry& hit);    // by the pen and "Draw mode"; unchanged on lastSetPixel
    void oe_ClearPixel(const HitEntry& hit);  // by the slot's own mode

    // The stroke on the view: a left press starts it, any press draws one point.
    StrokeStart StrokeDown(int X, int Y, bool leftButton, PixelView view);
    DrawOutcome StrokeMove(int X, int Y, PixelView view);  // draws only while a stroke runs
    bool StrokeUp(bool leftButton);                       // true when it ended the stroke

    // Repaints cell (cx, cy): the front-most non-Hidden sprite pixel, else the background.
    void oe_RepaintPixel(int cx, int cy, PixelView view) const;
    // Every cell of the window, with the same result as oe_RepaintPixel cell by cell.
    void RepaintCells(PixelView view) const;
    // Slot s magnified as a whole: set pixels with the sprite gap, transparent ones (when shown) without.
    void OE_ShowSpriteZoom(int s, PixelView view) const;

    // The zoom view: background colour, zoomed sprites, background picture, then the sprites whole or cell by cell.
    void ShowZoom(PixelView view);

private:
    PcColor c64(int index) const { return model_.palette[static_cast<size_t>(index & 15)]; }
    PcColor pairColor(const BankSlot& slot, int pair) const;
    PcColor emptyCellColor(int ox, int oy) const;
    void fillFoundCell(PixelView view, int cx, int cy, PcColor color, bool leftHalf) const;
    void fillEmptyCell(PixelView view, int cx, int cy, PcColor color) const;

    SpriteModel& model_;
    EditorState& state_;
    const ZoomSettings& settings_;
};

}  // namespace zorp
