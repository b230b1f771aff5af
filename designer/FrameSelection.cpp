#include "designer/FrameSelection.h"

namespace zorp {

void ClearMultiSelection(SpriteModel& model) { model.multiSelected.fill(0); }

void SelCheckRegion(SpriteModel& model, int x1, int y1, int x2, int y2)
{
    const SpriteObject& object = model.current();
    for (int i = 0; i < object.frameCount; ++i) {
        const DesignSprite& frame = model.frame(i);
        const bool columns = frame.x <= x2 && x1 <= frame.x + SpriteWidth - 1;
        const bool rows = frame.y <= y2 && y1 <= frame.y + SpriteHeight - 1;
        if (columns && rows && model.isVisible(i))
            model.multiSelected[static_cast<size_t>(i)] = 1;
    }
}

void SelectSpritesFromLayer(SpriteModel& model, int layer)
{
    ClearMultiSelection(model);
    const SpriteObject& object = model.current();
    for (int i = 0; i < object.frameCount; ++i) {
        const int f = object.frameList[static_cast<size_t>(i)];
        if (model.frame(f).layer == layer)
            model.multiSelected[static_cast<size_t>(f)] = 1;
    }
}

void BC_MoveMulSel(SpriteModel& model, int dx, int dy)
{
    for (size_t f = 0; f < model.multiSelected.size(); ++f) {
        if (model.multiSelected[f] != 1)
            continue;
        model.frames[f].x += dx;
        model.frames[f].y += dy;
    }
}

SelectToolChange ToggleSelectTool(SpriteModel& model, CanvasInteraction& state)
{
    switch (state.canvasMode) {
    case CanvasMode::Normal:
        state.canvasMode = CanvasMode::SelectArmed;
        state.selectionRect = SelectionRect{};
        ClearMultiSelection(model);
        return SelectToolChange::Entered;
    case CanvasMode::SelectArmed:
    case CanvasMode::SelectDragging:
        state.canvasMode = CanvasMode::Normal;
        return SelectToolChange::Left;
    default:
        return SelectToolChange::Refused;
    }
}

}  // namespace zorp
