// The 16 fixed PC colours that show the C64 colours 0..15 everywhere on screen.
#pragma once
#include "model/Records.h"
#include <array>

namespace zorp {

using C64PaletteTable = std::array<PcColor, 16>;

// Filled once at start-up from the "$00BBGGRR" text forms.
C64PaletteTable makeC64Palette();

// Reads a "$00bbggrr" text form as a PC colour.
PcColor pcColorFromHexText(const char* text);

}  // namespace zorp
