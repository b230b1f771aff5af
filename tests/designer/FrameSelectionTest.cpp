#include "designer/FrameSelection.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

// One frame at (100, 50) on the visible layer 0.
SpriteModel oneFrameModel()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 1;
    model.frame(0).x = 100;
    model.frame(0).y = 50;
    return model;
}

TEST(SelCheckRegion, MarksFramesThatShareAColumnAndARowWithTheRectangle)
{
    struct Row {
        const char* name;
        int x1, y1, x2, y2;
        bool marked;
    };
    const std::vector<Row> rows = {
        {"bottom row on the frame's top row (y2 = y)", 90, 30, 110, 50, true},
        {"bottom row just above the frame (y2 = y - 1)", 90, 30, 110, 49, false},
        {"left column on the frame's last column (x1 = x + 23)", 123, 55, 200, 60, true},
        {"left column just right of the frame (x1 = x + 24)", 124, 55, 200, 60, false},
        {"right column on the frame's first column", 0, 55, 100, 60, true},
        {"top row on the frame's last row (y1 = y + 20)", 90, 70, 110, 90, true},
        {"top row just below the frame (y1 = y + 21)", 90, 71, 110, 90, false},
        {"one-pixel click inside", 110, 60, 110, 60, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteModel model = oneFrameModel();
        SelCheckRegion(model, row.x1, row.y1, row.x2, row.y2);
        EXPECT_EQ(model.multiSelected[0], row.marked ? 1 : 0);
    }
}

TEST(SelCheckRegion, RectanglesAddUpAndHiddenFramesStayUnmarked)
{
    SpriteModel model;
    ResetSpriteModel(model);  // frames 0..8 in a 3 x 3 block, all on layer 0
    model.frame(4).layer = 1;  // hidden: only layer 0 is visible
    SelCheckRegion(model, 0, 0, 5, 5);     // frame 0
    SelCheckRegion(model, 50, 44, 52, 46); // frame 8
    SelCheckRegion(model, 30, 25, 35, 30); // frame 4, hidden
    std::vector<int> marked;
    for (int i = 0; i < 9; ++i)
        if (model.multiSelected[static_cast<size_t>(i)])
            marked.push_back(i);
    EXPECT_EQ(marked, (std::vector<int>{0, 8}));
}

TEST(SelectSpritesFromLayer, MarksEveryFrameOfTheLayerVisibleOrNotAndClearsTheRest)
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.multiSelected[0] = 1;
    model.multiSelected[200] = 1;
    model.frame(2).layer = 3;
    model.frame(5).layer = 3;
    SelectSpritesFromLayer(model, 3);  // layer 3 is hidden
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(model.multiSelected[static_cast<size_t>(i)], (i == 2 || i == 5) ? 1 : 0) << "frame " << i;
}

TEST(SelectTool, TurningItOnClearsTheFlagsTurningItOffKeepsThem)
{
    SpriteModel model;
    ResetSpriteModel(model);
    CanvasInteraction interaction;
    interaction.selectionRect = SelectionRect{1, 2, 3, 4};
    model.multiSelected[3] = 1;

    EXPECT_EQ(ToggleSelectTool(model, interaction), SelectToolChange::Entered);
    EXPECT_EQ(interaction.canvasMode, CanvasMode::SelectArmed);
    EXPECT_EQ(model.multiSelected[3], 0);
    EXPECT_EQ(interaction.selectionRect.x2, 0);

    SelCheckRegion(model, 0, 0, 1, 1);
    EXPECT_EQ(ToggleSelectTool(model, interaction), SelectToolChange::Left);
    EXPECT_EQ(interaction.canvasMode, CanvasMode::Normal);
    EXPECT_EQ(model.multiSelected[0], 1);

    EXPECT_EQ(ToggleSelectTool(model, interaction), SelectToolChange::Entered);
    EXPECT_EQ(model.multiSelected[0], 0);

    interaction.canvasMode = CanvasMode::SelectDragging;
    EXPECT_EQ(ToggleSelectTool(model, interaction), SelectToolChange::Left);

    for (CanvasMode other : {CanvasMode::PickColor, CanvasMode::CoverArmed, CanvasMode::CoverDragging}) {
        interaction.canvasMode = other;
        model.multiSelected[1] = 1;
        EXPECT_EQ(ToggleSelectTool(model, interaction), SelectToolChange::Refused);
        EXPECT_EQ(interaction.canvasMode, other);
        EXPECT_EQ(model.multiSelected[1], 1);
    }
}

TEST(MoveMultiSelection, MovesEveryFlaggedFrameNumberWithoutEdgeChecks)
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.multiSelected[0] = 1;
    model.multiSelected[4] = 1;
    for (int i = 0; i < 3; ++i)
        BC_MoveMulSel(model, 1, 0);
    BC_MoveMulSel(model, 0, -1);
    EXPECT_EQ(model.frame(0).x, 3);
    EXPECT_EQ(model.frame(0).y, -1);  // past the canvas edge
    EXPECT_EQ(model.frame(4).x, 27);
    EXPECT_EQ(model.frame(4).y, 20);
    EXPECT_EQ(model.frame(1).x, 24);
}

TEST(MultiSelection, AFrameCreatedUnderAFlaggedNumberStartsMarked)
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.multiSelected[8] = 1;
    ASSERT_TRUE(DeleteLastSprite(model));
    EXPECT_EQ(CreateSprite(model, 200, 200, FrameDefaults{}), 8);
    EXPECT_EQ(model.multiSelected[8], 1);
}

}  // namespace
}  // namespace zorp
