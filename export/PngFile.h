// A core picture encoded as a PNG file (QImage does the coding; no display is needed).
#pragma once
#include "export/Pictures.h"
#include <cstdint>
#include <vector>

namespace zorp {

// The PNG bytes of the picture; throws std::runtime_error when the coder fails.
std::vector<uint8_t> PngBytes(const PixelImage& picture);

}  // namespace zorp
