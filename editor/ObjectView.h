// The "Object view": the stored sprites one to one, and the pulsing area frame that marks what the zoom view shows.
#pragma once
#include "editor/EditorState.h"
#include "editor/ZoomModel.h"
#include "model/SpriteModel.h"

namespace zorp {

// Stored slot s one to one (the bytes of its dataIndex, its own colours) at its position plus the display offsets.
void OEShowSprite(PixelView view, const SpriteModel& model, const EditorState& state, int s);

// Fills the view with C64 colour `backgroundColor`, then draws every non-Hidden stored sprite back to front at its
// stored position plus the display offsets.
void oe_ShowObject(PixelView view, const SpriteModel& model, const EditorState& state, int backgroundColor);

// Where a dropped frame puts the scroll bars: negative edges become 0, edges past the maxima the maxima.
CellPoint AreaDropPosition(int frameLeft, int frameTop, ScrollMaxima maxima);

// One 50 ms tick: the next step, wrapping from 16 to 0; returns the outline colour of that step
// (forwards through the eight colours for steps 0..7, back for 8..15).
PcColor PulseTick(EditorState& state);
PcColor PulseColor(const EditorState& state, int step);

}  // namespace zorp
