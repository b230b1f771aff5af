// The region cover: tiles the pixels of the picked colour inside a rectangle with frames, column by column.
#pragma once
#include "model/BitmapView.h"
#include "model/Frames.h"

namespace zorp {

// What CalcOffset returns when no row of the strip holds the colour: no row count, so that a region taller than
// 999 rows on a large picture can still find its colour 999 rows down.
constexpr int NoMatchingRow = -1;

// The first row r (0, 1, ... while y + r <= yLimit) whose pixels x..x+23 hold `colour`, or NoMatchingRow.
int CalcOffset(const BitmapView& bitmap, PcColor colour, int x, int y, int yLimit);

// Covers (x1, y1)-(x2, y2) (x1 <= x2, y1 <= y2) with frames over the pixels of the picked colour
// (lastPickedColor): the region is first shrunk to the top-left corner of the colour's pixels, then each
// 24-pixel column gets frames starting on rows that hold the colour, one below the other. Frames stop at the
// 250 limit. Selects the last frame. Returns the number of frames made.
int CoverRegion(SpriteModel& model, const BitmapView& bitmap, int x1, int y1, int x2, int y2, const FrameDefaults& defaults);

}  // namespace zorp
