#include "editor/PenHint.h"
#include "editor/PaletteGrid.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

// Three sprites under one cell: slot 0 HiRes colour 5, slot 1 Multi 0/11/12, slot 2 HiRes colour 15, slot 3
// HiRes colour 2 but locked.
struct Fixture {
    SpriteModel model;
    HitList hits;
    Fixture()
    {
        ResetSpriteModel(model);
        auto slot = [&](int s, int mode, int c1, int c2, int c3) {
            model.slot(s).mode = mode;
            model.slot(s).c64Color1 = c1;
            model.slot(s).c64Color2 = c2;
            model.slot(s).c64Color3 = c3;
            model.spriteEditState[static_cast<size_t>(s)] = SpriteEditState::Editable;
            hits.hits[static_cast<size_t>(hits.count++)] = HitEntry{static_cast<uint8_t>(s), 3, 4};
        };
        slot(0, 0, 5, 2, 7);  // HiRes: only rule 1 counts
        slot(1, 1, 0, 11, 12);
        slot(2, 0, 15, 0, 0);
        slot(3, 0, 2, 0, 0);
        model.spriteEditState[3] = SpriteEditState::Locked;
    }
};

TEST(PenHint, ColoursThatPaintFollowThePensRule)
{
    Fixture f;
    const PaintableColours colours = ColoursThatPaint(f.model, f.hits);
    EXPECT_TRUE(colours.editableSprite);
    std::array<bool, 16> hires{}, multi{};
    hires[5] = hires[15] = true;
    multi[0] = multi[11] = multi[12] = true;
    EXPECT_EQ(colours.hires, hires) << "a locked sprite takes no pen";
    EXPECT_EQ(colours.multi, multi);
    EXPECT_FALSE(ColoursThatPaint(f.model, HitList{}).editableSprite);
}

TEST(PenHint, TheStatusNamesThePenAndWhatThePixelTakes)
{
    Fixture f;
    const PaintableColours colours = ColoursThatPaint(f.model, f.hits);
    struct Case {
        const char* name;
        int penColor, penMode;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the pen paints", 5, 0, ""},
        {"a Multi pen that paints", 11, 1, ""},
        {"no sprite has the colour", 2, 1, "No sprite here has colour 2 (red): this pixel takes 0, 11, 12"},
        {"only a HiRes sprite has it", 15, 1, "No Multicolor sprite here has colour 15 (light grey): this pixel takes 0, 11, 12"},
        {"only a Multi sprite has it", 12, 0, "No HiRes sprite here has colour 12 (grey): this pixel takes 5, 15"},
        {"no pen colour", NoPenColor, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PenMisfitText(colours, c.penColor, c.penMode), c.expected);
    }
    // No Multi sprite at all: the Multicolor pen is told what the HiRes pen would paint.
    f.model.spriteEditState[1] = SpriteEditState::Hidden;
    EXPECT_EQ(PenMisfitText(ColoursThatPaint(f.model, f.hits), 2, 1),
              "No sprite here has colour 2 (red): this pixel takes 5, 15 with the HiRes pen");
    EXPECT_EQ(PenMisfitText(ColoursThatPaint(f.model, HitList{}), 2, 0), "") << "nothing here to paint";
}

TEST(PenHint, MarkedCellsShowOnEveryColour)
{
    std::vector<uint32_t> pixels(PaletteGridSize * PaletteGridSize);
    const PixelView view{pixels.data(), PaletteGridSize, PaletteGridSize, PaletteGridSize};
    C64PaletteTable palette{};
    for (size_t i = 0; i < 16; ++i)
        palette[i] = static_cast<PcColor>(0x111111 * i);
    std::array<bool, 16> marked{};
    marked[0] = marked[15] = true;
    MarkPaletteGrid(view, palette, marked);
    // Colour 0's cell (5, 5)-(21, 21) and colour 15's (53, 53)-(69, 69): a white centre in a black outline.
    for (int cell : {5, 53}) {
        EXPECT_EQ(view.pc(cell + 5, cell + 5), 0x000000u);
        EXPECT_EQ(view.pc(cell + 7, cell + 7), 0xFFFFFFu);
        EXPECT_EQ(view.pc(cell + 1, cell + 1), palette[cell == 5 ? 0 : 15]) << "the rest of the cell keeps its colour";
    }
    EXPECT_EQ(view.pc(21 + 8, 5 + 8), palette[1]) << "an unmarked cell";
}

}  // namespace
}  // namespace zorp
