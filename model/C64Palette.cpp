/*
 * Builds the table of 16 screen colours by parsing hexadecimal text, with an entry's position as
 * its colour number.
 */
#include "model/C64Palette.h"
#include <cstdlib>

namespace zorp {

PcColor pcColorFromHexText(const char* text)
{
    // strtoul stops at the first character that is no hex digit, so with the $ left in it would
    // return 0.
    if (*text == '$')
        ++text;
    return static_cast<PcColor>(std::strtoul(text, nullptr, 16));
}

C64PaletteTable makeC64Palette()
{
    static const char* const texts[16] = {
        "$00000000", "$00ffffff", "$004c3a93", "$00fafab6", "$00ed7dd2", "$006fcf6a", "$00d8444f", "$008bfbfb",
        "$005b9cd8", "$0007537f", "$009f83ef", "$00535757", "$00a7a7a3", "$00bffbb7", "$00ff97a3", "$00e8e8e8",
    };
    C64PaletteTable palette{};
    for (int i = 0; i < 16; ++i)
        palette[static_cast<size_t>(i)] = pcColorFromHexText(texts[i]);
    return palette;
}

}  // namespace zorp
