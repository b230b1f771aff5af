#include "editor/EditorScene.h"
#include "editor/ObjectView.h"
#include "editor/PaletteGrid.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

using test::EditorScene;

TEST(ObjectView, DrawsEveryNonHiddenSpriteWithTheOffsets)
{
    EditorScene scene({{0, 0, 0, 5}, {30, 0, 0, 6}, {60, 0, 0, 7}});
    for (int s = 0; s < 3; ++s)
        scene.setPixel(s, 1, 2, 1);
    scene.model.spriteEditState[1] = SpriteEditState::Locked;
    scene.model.spriteEditState[2] = SpriteEditState::Hidden;
    scene.state.viewOffsetX = 10;
    scene.state.viewOffsetY = 20;
    std::vector<uint32_t> pixels(ObjectViewSize * ObjectViewSize, 0);
    PixelView view{pixels.data(), ObjectViewSize, ObjectViewSize, ObjectViewSize};
    oe_ShowObject(view, scene.model, scene.state, 0);
    EXPECT_EQ(view.pc(11, 22), scene.c64(5));
    EXPECT_EQ(view.pc(41, 22), scene.c64(6)) << "a Locked sprite is drawn";
    EXPECT_EQ(view.pc(71, 22), scene.c64(0)) << "a Hidden sprite is missing";
    EXPECT_EQ(view.pc(449, 449), scene.c64(0));
}

TEST(ObjectView, OneStoredSpriteFollowsItsDataIndexAtTheOffsetPosition)
{
    EditorScene scene({{0, 0, 0, 5}, {30, 0, 0, 6}});
    scene.setPixel(0, 3, 4, 1);
    scene.model.slot(1).dataIndex = 0;  // shares slot 0's bytes, keeps its own colour
    scene.state.viewOffsetX = 7;
    scene.state.viewOffsetY = 9;
    constexpr PcColor Untouched = 0x010203;
    std::vector<uint32_t> pixels(ObjectViewSize * ObjectViewSize, argbFromPc(Untouched));
    PixelView view{pixels.data(), ObjectViewSize, ObjectViewSize, ObjectViewSize};
    OEShowSprite(view, scene.model, scene.state, 1);
    EXPECT_EQ(view.pc(30 + 3 + 7, 4 + 9), scene.c64(6));
    EXPECT_EQ(view.pc(3 + 7, 4 + 9), Untouched) << "only the one slot is drawn";
    EXPECT_EQ(view.pc(30 + 4 + 7, 4 + 9), Untouched) << "transparent pixels are left alone";
}

TEST(ObjectView, DroppedFrameIsClampedToTheScrollRange)
{
    struct Row { const char* name; int left, top, x, y; };
    const ScrollMaxima maxima{40, 30};
    const std::vector<Row> rows = {
        {"inside", 12, 7, 12, 7},
        {"past the left and top edges", -15, -1, 0, 0},
        {"past both maxima", 41, 300, 40, 30},
        {"exactly at the maxima", 40, 30, 40, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AreaDropPosition(row.left, row.top, maxima), (CellPoint{row.x, row.y}));
    }
}

TEST(ObjectView, PulseRunsForwardsThenBackEverySixteenTicks)
{
    EditorState state;
    ResetEditorState(state);
    EXPECT_EQ(state.pulseColors[0], PcColor(0xFFFFFF));
    EXPECT_EQ(state.pulseColors[7], PcColor(0x202020));
    std::vector<PcColor> seen;
    for (int tick = 0; tick < 17; ++tick)
        seen.push_back(PulseTick(state));
    const std::vector<int> index = {1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1};
    for (size_t i = 0; i < index.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i], state.pulseColors[static_cast<size_t>(index[i])]);
    }
    EXPECT_EQ(state.pulseStep, 1);
}

TEST(PaletteGrid, ClickPicksTheCellOrNone)
{
    struct Row { int x, y, colour; };
    const std::vector<Row> rows = {{5, 5, NoPenColor}, {6, 6, 0}, {20, 6, 0}, {21, 6, 1}, {68, 68, 15},
                                   {69, 30, NoPenColor}, {30, 0, NoPenColor}, {40, 25, 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EditorState state;
        EXPECT_EQ(colpalClick(state, row.x, row.y, 1), row.colour);
        EXPECT_EQ(state.penColor, row.colour);
        EXPECT_EQ(state.penMode, 1);
    }
}

TEST(PaletteGrid, FramedWhiteFieldWithSixteenCells)
{
    const C64PaletteTable palette = makeC64Palette();
    std::vector<uint32_t> pixels(PaletteGridSize * PaletteGridSize, 0);
    PixelView view{pixels.data(), PaletteGridSize, PaletteGridSize, PaletteGridSize};
    DrawPaletteGrid(view, palette);
    EXPECT_EQ(view.pc(0, 0), PcColor(0));
    EXPECT_EQ(view.pc(73, 40), PcColor(0));
    EXPECT_EQ(view.pc(3, 3), PcColor(0xFFFFFF));
    EXPECT_EQ(view.pc(5, 5), palette[0]);
    EXPECT_EQ(view.pc(21 + 16, 5), palette[2]);
    EXPECT_EQ(view.pc(68, 68), palette[15]);
    EXPECT_EQ(view.pc(69, 69), PcColor(0xFFFFFF));
}

}  // namespace
}  // namespace zorp
