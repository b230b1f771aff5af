// What the pen can paint under the pointer: the colours that fit an editable sprite there, and the status text
// when the pen's own colour fits none. Only says so; which sprite receives a pixel stays ZoomModel's rule.
#pragma once
#include "editor/EditorState.h"
#include "model/SpriteModel.h"
#include <array>
#include <string>

namespace zorp {

// The colours that paint at a cell, per pen mode: a HiRes pen fits a HiRes sprite of its colour, a Multicolor
// pen a Multi sprite with any of its three colours equal to it (PenFits). Only Editable sprites count.
struct PaintableColours {
    std::array<bool, 16> hires{};
    std::array<bool, 16> multi{};
    bool editableSprite = false;  // an Editable sprite lies under the cell
    bool operator==(const PaintableColours&) const = default;
};

PaintableColours ColoursThatPaint(const SpriteModel& model, const HitList& hits);

// The C64 colour's name: "black", "white", ... "light grey".
const char* C64ColourName(int colour);

// "No sprite here has colour 2 (red): this pixel takes 0, 11, 12, 15" when an Editable sprite lies under the
// pointer but none takes the pen; empty when the pen paints here, when no Editable sprite is here or when the
// pen has no colour. A colour only a sprite of the other mode takes is named so ("No HiRes sprite here ..."),
// and when no colour paints with the pen's mode, the colours of the other pen are listed with it.
std::string PenMisfitText(const PaintableColours& colours, int penColor, int penMode);

}  // namespace zorp
