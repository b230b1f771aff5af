/*
 * Builds the pictures the emulator's output is compared with, in the emulator's own frame layout,
 * so that DifferingPixels can match the two index by index. Both builders draw a 320x200 text
 * screen first, and framed() then sets it into a frame filled with the border colour. Object
 * pictures take the READY colours for background and border, while fonts pictures use one
 * contrasting colour for both.
 */
#include "c64run/C64Reference.h"
#include "export/FontsScreen.h"
#include "model/BrowserViews.h"
#include <array>

namespace zorp {

namespace {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;

// The frame in `border`, with the text screen's pixels taken from `screen`.
std::vector<PcColor> framed(const PixelView& screen, PcColor border)
{
    std::vector<PcColor> frame(static_cast<size_t>(C64FrameWidth * C64FrameHeight), border);
    // Text pixel (0, 0) lands at index 36 * 392 + 32 = 14144. The text screen ends at column 351
    // and row 235, so the writes stay inside the 392x272 frame.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            frame[static_cast<size_t>((y + C64ScreenTop) * C64FrameWidth + x + C64ScreenLeft)] = screen.pc(x, y);
    return frame;
}

}  // namespace

std::vector<PcColor> ObjectReferenceFrame(const SpriteModel& model, int objectIndex, int cornerX, int cornerY)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(ScreenWidth * ScreenHeight),
                                 argbFromPc(model.palette[ReadyBackgroundColour]));
    const PixelView screen{pixels.data(), ScreenWidth, ScreenHeight, ScreenWidth};
    ShowStoredObject(screen, model, objectIndex, cornerX, cornerY);
    return framed(screen, model.palette[ReadyBorderColour]);
}

int FontsBackgroundColour(int colour)
{
    // Indexed by C64 colour, with 0 for black and 1 for white: blue (6) gets white behind it,
    // yellow (7) gets black.
    static constexpr std::array<int, 16> contrast = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0};
    return contrast[static_cast<size_t>(colour & 15)];
}

std::vector<PcColor> FontsReferenceFrame(const SpriteModel& model, const BitmapView& preview, bool selectedColorOnly,
                                         int colour)
{
    const FontsSettings settings = FontsSettingsFor(model, selectedColorOnly, colour);
    const int gridWidth = 8 * FontsGridColumns(settings), gridHeight = 8 * FontsGridRows(settings);
    const PcColor shown = model.palette[static_cast<size_t>(colour & 15)];
    const PcColor background = model.palette[static_cast<size_t>(FontsBackgroundColour(colour))];
    std::vector<uint32_t> pixels(static_cast<size_t>(ScreenWidth * ScreenHeight));
    PixelView screen{pixels.data(), ScreenWidth, ScreenHeight, ScreenWidth};
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const PcColor pc = preview.pixel(x, y);
            const bool counts = x < gridWidth && y < gridHeight && pc != OutsidePicture &&
                                (selectedColorOnly ? pc == settings.selectedPc : pc != White);
            screen.setPc(x, y, counts ? shown : background);
        }
    return framed(screen, background);
}

std::vector<bool> DifferingPixels(const std::vector<PcColor>& shown, const std::vector<PcColor>& reference)
{
    // Starting from true marks the pixels a shorter reference lacks as different, so an empty
    // reference differs everywhere. The result has the size of `shown`; surplus reference pixels
    // are ignored.
    std::vector<bool> differing(shown.size(), true);
    for (size_t i = 0; i < shown.size() && i < reference.size(); ++i)
        differing[i] = shown[i] != reference[i];
    return differing;
}

}  // namespace zorp
