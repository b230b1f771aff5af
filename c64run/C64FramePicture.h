// An emulated C64 frame as a picture: each pixel in its palette colour, scale x scale.
#pragma once
#include "c64run/C64Run.h"
#include "export/Pictures.h"

namespace zorp {

// A frame as an opaque picture in the palette's colours, each pixel scale x scale.
PixelImage C64FramePicture(const C64Frame& frame, const C64PaletteTable& palette, int scale);

}  // namespace zorp
