// What the emulated C64's frame is compared with: ZORP's own drawing placed where the C64 shows it, inside the
// border, in the frame's layout (C64FrameWidth x C64FrameHeight PC colours).
#pragma once
#include "c64run/C64Run.h"
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <vector>

namespace zorp {

// The border and background colours the KERNAL leaves at READY (light blue on blue).
constexpr int ReadyBorderColour = 14;
constexpr int ReadyBackgroundColour = 6;

// The Browser's "Show" of object `objectIndex` (its own colours and layers) with the object's corner at text
// screen pixel (cornerX, cornerY), on the background, inside the border: what the object program shows.
std::vector<PcColor> ObjectReferenceFrame(const SpriteModel& model, int objectIndex, int cornerX, int cornerY);

// The fonts export's picture: the pixels of `preview` (the fonts preview) that the conversion counts, within the
// object's grid of cells, in the chosen colour; every other pixel, and the border, in the contrasting background.
std::vector<PcColor> FontsReferenceFrame(const SpriteModel& model, const BitmapView& preview, bool selectedColorOnly,
                                         int colour);

// The background the fonts displayer puts behind a colour: black behind the light ones, white behind the dark.
int FontsBackgroundColour(int colour);

// The pixels where two frames differ.
std::vector<bool> DifferingPixels(const std::vector<PcColor>& shown, const std::vector<PcColor>& reference);

}  // namespace zorp
