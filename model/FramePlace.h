// How far a frame may be placed on the picture. Every picture has at least the canvas's 0..430 in each direction,
// as the position boxes always offered; a larger picture can be framed to its last pixel.
#pragma once
#include "model/Records.h"
#include <algorithm>

namespace zorp {

constexpr int SmallPictureFrameLimit = 430;  // the position boxes' range on a picture of at most 450 x 450

constexpr int MaxFrameX(int pictureWidth) { return std::max(SmallPictureFrameLimit, pictureWidth - SpriteWidth); }
constexpr int MaxFrameY(int pictureHeight) { return std::max(SmallPictureFrameLimit, pictureHeight - SpriteHeight); }

// A frame's x and y lie within -FrameCoordinateLimit..FrameCoordinateLimit. A sprite matrix can reach far past
// the picture (250 touching frames in a row end at x 6000), and the project file keeps whatever the work holds;
// the limit keeps every sum of a position with a sprite's size or a picture's far from overflowing.
constexpr int FrameCoordinateLimit = 1 << 24;

}  // namespace zorp
