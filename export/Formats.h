// Every export by the name the command line gives it, so the menus and the command line make the same bytes.
#pragma once
#include "document/ValueTable.h"
#include "export/Pictures.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

// What the formats read besides the sprite model.
struct FormatInput {
    const SpriteModel* model = nullptr;
    bool moveToOrigin = true;              // "Move to (0,0)": object source and BASIC positions
    bool fontsSelectedColourOnly = true;   // fonts + screen: "Selected color only"
    int fontsColour = -1;                  // 0..15; -1: the colour of the object's first stored sprite
    const ValueTable* table = nullptr;     // value table sources
    int tableNumber = 1;                   // 1-based, for the labels
    ViewPictureSettings view;              // png-view (view, background, black sprites, scale)
    int sheetBackground = 1;               // png-sheet: the cells' C64 colour; its scale is view.scale
};

struct FormatOutput {
    std::vector<uint8_t> bytes;  // the file (source text, program)
    PixelImage picture;          // png-view, png-sheet: the pixels, which the caller encodes as PNG
    bool isPicture = false;
    std::string error;           // why nothing can be written; empty when something can

    bool ok() const { return error.empty(); }
};

// acme, kickass, ca65 (the object and its table), acme-bank, acme-fonts, acme-table and the same for kickass and
// ca65, basic, basic-text, png-view, png-sheet.
const std::vector<std::string>& ExportNames();

// The export `name` of the input; an unknown name, a missing table or a refusal gives an error.
FormatOutput ExportByName(const std::string& name, const FormatInput& input);

}  // namespace zorp
