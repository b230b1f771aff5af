// How far a frame may be placed on the picture. Every picture has at least the canvas's 0..430 in each direction,
// as the position boxes always offered; a larger picture can be framed to its last pixel.
#pragma once
#include "model/Records.h"
#include <algorithm>

namespace zorp {

constexpr int SmallPictureFrameLimit = 430;  // the position boxes' range on a picture of at most 450 x 450

constexpr int MaxFrameX(int pictureWidth) { return std::max(SmallPictureFrameLimit, pictureWidth - SpriteWidth); }
constexpr int MaxFrameY(int pictureHeight) { return std::max(SmallPictureFrameLimit, pictureHeight - SpriteHeight); }

}  // namespace zorp
