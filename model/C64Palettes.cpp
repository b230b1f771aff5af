#include "model/C64Palettes.h"

namespace zorp {

namespace {

constexpr PcColor pc(uint32_t rgb)  // from 0xRRGGBB
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Philip Timmermann's measured PAL palette of 2001 ("Pepto").
constexpr C64PaletteTable PeptoColours = {
    pc(0x000000), pc(0xFFFFFF), pc(0x68372B), pc(0x70A4B2), pc(0x6F3D86), pc(0x588D43), pc(0x352879), pc(0xB8C76F),
    pc(0x6F4F25), pc(0x433900), pc(0x9A6759), pc(0x444444), pc(0x6C6C6C), pc(0x9AD284), pc(0x6C5EB5), pc(0x959595),
};

// The later model of the same author ("Colodore", 2017).
constexpr C64PaletteTable ColodoreColours = {
    pc(0x000000), pc(0xFFFFFF), pc(0x813338), pc(0x75CEC8), pc(0x8E3C97), pc(0x56AC4D), pc(0x2E2C9B), pc(0xEDF171),
    pc(0x8E5029), pc(0x553800), pc(0xC46C71), pc(0x4A4A4A), pc(0x7B7B7B), pc(0xA9FF9F), pc(0x706DEB), pc(0xB2B2B2),
};

}  // namespace

const C64PaletteTable& paletteColours(PaletteChoice choice)
{
    static const C64PaletteTable zorp = makeC64Palette();
    switch (choice) {
    case PaletteChoice::Pepto:
        return PeptoColours;
    case PaletteChoice::Colodore:
        return ColodoreColours;
    case PaletteChoice::Zorp:
        break;
    }
    return zorp;
}

std::string_view paletteName(PaletteChoice choice)
{
    switch (choice) {
    case PaletteChoice::Pepto:
        return "Pepto";
    case PaletteChoice::Colodore:
        return "Colodore";
    case PaletteChoice::Zorp:
        break;
    }
    return "ZORP";
}

int exactC64Colour(PcColor colour)
{
    for (int choice = 0; choice < PaletteChoiceCount; ++choice) {
        const C64PaletteTable& colours = paletteColours(static_cast<PaletteChoice>(choice));
        for (int i = 0; i < 16; ++i)
            if (colours[static_cast<size_t>(i)] == colour)
                return i;
    }
    return -1;
}

}  // namespace zorp
