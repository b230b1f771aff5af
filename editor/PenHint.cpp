#include "editor/PenHint.h"

#include "editor/ZoomModel.h"

namespace zorp {

PaintableColours ColoursThatPaint(const SpriteModel& model, const HitList& hits)
{
    PaintableColours colours;
    for (int i = 0; i < hits.count; ++i) {
        const int s = hits.hits[static_cast<size_t>(i)].slot;
        if (model.spriteEditState[static_cast<size_t>(s)] != SpriteEditState::Editable)
            continue;
        colours.editableSprite = true;
        for (int colour = 0; colour < 16; ++colour) {
            if (PenFits(model.slot(s), colour, 0))
                colours.hires[static_cast<size_t>(colour)] = true;
            if (PenFits(model.slot(s), colour, 1))
                colours.multi[static_cast<size_t>(colour)] = true;
        }
    }
    return colours;
}

const char* C64ColourName(int colour)
{
    static const char* const names[16] = {"black", "white",     "red",       "cyan",        "purple",     "green",
                                          "blue",  "yellow",    "orange",    "brown",       "light red",  "dark grey",
                                          "grey",  "light green", "light blue", "light grey"};
    return names[colour & 15];
}

namespace {

std::string colourList(const std::array<bool, 16>& colours)
{
    std::string text;
    for (int colour = 0; colour < 16; ++colour)
        if (colours[static_cast<size_t>(colour)])
            text += (text.empty() ? "" : ", ") + std::to_string(colour);
    return text;
}

}  // namespace

std::string PenMisfitText(const PaintableColours& colours, int penColor, int penMode)
{
    if (!colours.editableSprite || penColor < 0 || penColor > 15)
        return {};
    const bool multiPen = penMode != 0;
    const std::array<bool, 16>& own = multiPen ? colours.multi : colours.hires;
    const std::array<bool, 16>& other = multiPen ? colours.hires : colours.multi;
    if (own[static_cast<size_t>(penColor)])
        return {};
    const std::string named = "colour " + std::to_string(penColor) + " (" + C64ColourName(penColor) + ")";
    std::string text = other[static_cast<size_t>(penColor)]
                           ? std::string("No ") + (multiPen ? "Multicolor" : "HiRes") + " sprite here has " + named
                           : "No sprite here has " + named;
    const std::string takes = colourList(own);
    if (!takes.empty())
        return text + ": this pixel takes " + takes;
    return text + ": this pixel takes " + colourList(other) + " with the " + (multiPen ? "HiRes" : "Multicolor") + " pen";
}

}  // namespace zorp
