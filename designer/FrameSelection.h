// Multi-selection of frames: marking by rectangle or by layer, clearing, moving the marked frames, and the
// mode change of the "Multi Selection Tool". The flags belong to frame numbers, not to frames.
#pragma once
#include "model/SpriteModel.h"

namespace zorp {

// All 256 flags cleared.
void ClearMultiSelection(SpriteModel& model);

// Marks every visible frame whose 24 x 21 area shares a column and a row with the rectangle (all inclusive,
// x1 <= x2 and y1 <= y2). Flags are only set, never cleared.
void SelCheckRegion(SpriteModel& model, int x1, int y1, int x2, int y2);

// Clears the flags, then marks every frame of the layer, visible or not.
void SelectSpritesFromLayer(SpriteModel& model, int layer);

// Moves every flagged frame number (all 256) by (dx, dy); no edge or overlap checks.
void BC_MoveMulSel(SpriteModel& model, int dx, int dy);

enum class SelectToolChange { Entered, Left, Refused };

// The tool button: Normal -> SelectArmed (empty rectangle, flags cleared); SelectArmed or SelectDragging ->
// Normal (flags kept); the eyedropper and the region cover refuse it.
SelectToolChange ToggleSelectTool(SpriteModel& model, CanvasInteraction& interaction);

}  // namespace zorp
