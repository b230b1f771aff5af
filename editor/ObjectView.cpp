#include "editor/ObjectView.h"

#include "model/SpriteDrawing.h"

#include <algorithm>

namespace zorp {

void OEShowSprite(PixelView view, const SpriteModel& model, const EditorState& state, int s)
{
    const BankSlot& slot = model.slot(s);
    EdShowSprite(view, model, s, slot.dataIndex & 0xFF, slot.x + state.viewOffsetX, slot.y + state.viewOffsetY, false);
}

void oe_ShowObject(PixelView view, const SpriteModel& model, const EditorState& state, int backgroundColor)
{
    FillRect(view, 0, 0, view.width, view.height, model.palette[static_cast<size_t>(backgroundColor & 15)]);
    const SpriteObject& object = model.current();
    for (int n = 0; n < object.slotCount; ++n) {
        const int s = model.layerOrder[static_cast<size_t>(n)];
        if (model.spriteEditState[static_cast<size_t>(s)] == SpriteEditState::Hidden)
            continue;
        OEShowSprite(view, model, state, s);
    }
}

CellPoint AreaDropPosition(int frameLeft, int frameTop, ScrollMaxima maxima)
{
    return CellPoint{std::min(std::max(frameLeft, 0), maxima.x), std::min(std::max(frameTop, 0), maxima.y)};
}

PcColor PulseColor(const EditorState& state, int step)
{
    const int index = step < 8 ? step : 15 - step;
    return state.pulseColors[static_cast<size_t>(index)];
}

PcColor PulseTick(EditorState& state)
{
    state.pulseStep = static_cast<uint8_t>((state.pulseStep + 1) % 16);
    return PulseColor(state, state.pulseStep);
}

}  // namespace zorp
