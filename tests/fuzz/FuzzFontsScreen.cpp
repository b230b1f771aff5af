// Any view picture up to 450 x 450 with any object size and colour converts into the 40 x 25 screen
// without writing outside the character set or the screen block.
#include "export/FontsScreen.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < 9)
        return 0;
    const int width = 1 + (data[0] | (data[1] << 8)) % 450;
    const int height = 1 + (data[2] | (data[3] << 8)) % 450;
    FontsSettings settings;
    settings.objectWidth = (data[4] | (data[5] << 8)) % 1100 - 50;
    settings.objectHeight = (data[6] | (data[7] << 8)) % 1100 - 50;
    settings.selectedColorOnly = data[8] & 1;
    settings.colourNumber = static_cast<uint8_t>(data[8] >> 4);
    const uint32_t colours[4] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFF0000u, 0xFF00FF00u};
    settings.selectedPc = pcFromArgb(colours[(data[8] >> 1) & 3]);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const size_t payload = size - 9;
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = payload ? colours[(data[9 + (i / 7) % payload] >> (i % 4 * 2)) & 3] : colours[0];
    const FontsScreen screen = ConvertFontsScreen(BitmapView{pixels.data(), width, height, width}, settings);
    if (screen.screen[ScreenBlockBytes - 1] != settings.colourNumber)
        __builtin_trap();
    if (screen.fits() && screen.charsetAndScreen().size() != CharsetBytes + ScreenBlockBytes)
        __builtin_trap();
    return 0;
}
