// The three sets of 16 PC colours a picture can be reduced to: ZORP's own C64Palette and two measured C64 palettes.
#pragma once
#include "model/C64Palette.h"
#include <string_view>

namespace zorp {

// ZORP's own palette is the one every view shows; Pepto's (2001) and Colodore's are measurements of a PAL C64.
enum class PaletteChoice { Zorp = 0, Pepto = 1, Colodore = 2 };
constexpr int PaletteChoiceCount = 3;

// The 16 colours of the choice, as PC colours 0x00BBGGRR, in C64 colour order (black, white, red, ...).
const C64PaletteTable& paletteColours(PaletteChoice choice);
std::string_view paletteName(PaletteChoice choice);

// The C64 colour number of a colour that is an entry of one of the three palettes (ZORP's own first), or -1.
// A reduced picture holds only such entries, so its colours give back their numbers exactly.
int exactC64Colour(PcColor colour);

}  // namespace zorp
