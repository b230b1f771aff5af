// The stored-sprite drawing: one bank slot drawn one to one into a view; transparent pixels leave the view as it was.
#pragma once
#include "model/BitmapView.h"
#include "model/SpriteModel.h"

namespace zorp {

// Draws the 64 bytes of slot `dataSlot` with the colours and mode of slot `attributeSlot`, top-left at (x0, y0).
// With `black` set the sprite colour (HiRes set bits, Multi %10) is drawn black.
void EdShowSprite(PixelView view, const SpriteModel& model, int attributeSlot, int dataSlot, int x0, int y0, bool black);

}  // namespace zorp
