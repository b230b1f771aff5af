#include "model/Frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

SpriteModel freshModel()
{
    SpriteModel model;
    ResetSpriteModel(model);
    return model;
}

TEST(ChangeOrder, BringsFrameToFrontAndShiftsOnlyThoseInFront)
{
    struct Row {
        const char* name;
        int frame;
        std::vector<int> expectedFirstSeven;
    };
    const std::vector<Row> rows = {
        {"front-most frame changes nothing", 0, {0, 1, 2, 3, 4, 5, 6}},
        {"frame 5 moves to 0, frames 0..4 move back one", 5, {1, 2, 3, 4, 5, 0, 6}},
        {"frame 1 moves to 0, frame 0 moves back", 1, {1, 0, 2, 3, 4, 5, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteModel model;
        for (int i = 0; i < 256; ++i)
            model.frameDepth[static_cast<size_t>(i)] = i;
        ChangeOrder(model, row.frame);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(model.frameDepth[static_cast<size_t>(i)], row.expectedFirstSeven[static_cast<size_t>(i)]) << "frame " << i;
        EXPECT_EQ(model.frameDepth[200], 200);
    }
}

TEST(ChangeOrder, NoFrameChangesNothing)
{
    SpriteModel model;
    ResetSpriteModel(model);
    const auto depths = model.frameDepth;
    ChangeOrder(model, -1);
    ChangeOrder(model, 256);
    EXPECT_EQ(model.frameDepth, depths);
    EXPECT_EQ(model.bank.freeSlots, 256);
}

TEST(Frames, StartUpHasOneObjectWithNineFramesInAThreeByThreeBlock)
{
    const SpriteModel model = freshModel();
    EXPECT_EQ(model.state.objectCount, 1);
    EXPECT_EQ(model.current().name, "New Object 1");
    ASSERT_EQ(model.current().frameCount, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(model.frame(i).x, (i % 3) * 24);
        EXPECT_EQ(model.frame(i).y, (i / 3) * 21);
        EXPECT_EQ(model.frameDepth[static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(model.bank.freeSlots, 256);
    EXPECT_TRUE(model.layers.visible[0]);
    EXPECT_FALSE(model.layers.visible[1]);
    EXPECT_EQ(model.palette[9], 0x0007537Fu);
}

TEST(Frames, CreateStopsAtTwoHundredFiftyFrames)
{
    SpriteModel model = freshModel();
    FrameDefaults defaults;
    while (model.current().frameCount < 250)
        ASSERT_GE(CreateSprite(model, 400, 400, defaults), 0);
    EXPECT_EQ(CreateSprite(model, 400, 400, defaults), -1);
    EXPECT_EQ(model.current().frameCount, 250);
    EXPECT_EQ(model.frameDepth[249], 0);
}

TEST(Frames, ObjectsStopAtTen)
{
    SpriteModel model = freshModel();
    for (int i = 2; i <= 10; ++i)
        EXPECT_TRUE(Create_Object(model));
    EXPECT_FALSE(Create_Object(model));
    EXPECT_EQ(model.state.objectCount, 10);
    EXPECT_EQ(model.objects[9].name, "New Object 10");
}

TEST(Frames, DeleteAllNeedsTwoFrames)
{
    SpriteModel model = freshModel();
    while (model.current().frameCount > 1)
        DeleteLastSprite(model);
    EXPECT_FALSE(DelAllSprites(model));
    EXPECT_EQ(model.current().frameCount, 1);
    DeleteLastSprite(model);
    EXPECT_FALSE(DeleteLastSprite(model));
}

TEST(Frames, DeletedNumberIsReusedWithFreshDefaults)
{
    SpriteModel model = freshModel();
    model.frame(8).c64Color1 = 7;
    model.frame(8).mode = 1;
    model.frame(8).pcColor2 = 0x123456;
    model.state.lastC64Color = 3;
    model.state.lastPickedColor = 0x00FF00;
    model.layers.current = 2;
    ASSERT_TRUE(DeleteLastSprite(model));
    FrameDefaults defaults;
    defaults.d025Pc = 0xABCDEF;
    defaults.d026Pc = 0x111111;
    defaults.d025C64 = 4;
    defaults.d026C64 = 5;
    ASSERT_EQ(CreateSprite(model, 400, 400, defaults), 8);
    const DesignSprite& frame = model.frame(8);
    EXPECT_EQ(frame.x, 400);
    EXPECT_EQ(frame.c64Color1, 3);
    EXPECT_EQ(frame.pcColor1, 0x00FF00u);
    // $D025 is what the C64 shows for pair %01 (rule 3), $D026 for pair %11 (rule 2)
    EXPECT_EQ(frame.pcColor3, 0xABCDEFu);
    EXPECT_EQ(frame.pcColor2, 0x111111u);
    EXPECT_EQ(frame.c64Color3, 4);
    EXPECT_EQ(frame.c64Color2, 5);
    EXPECT_EQ(frame.mode, 0);
    EXPECT_EQ(frame.layer, 2);
}

TEST(Frames, AutoCopyTakesColourOneFromThePreviousFrame)
{
    SpriteModel model = freshModel();
    model.frame(8).pcColor1 = 0x0000FF;
    model.frame(8).c64Color1 = 2;
    FrameDefaults defaults;
    defaults.autoCopyColors = true;
    const int i = CreateSprite(model, 0, 0, defaults);
    EXPECT_EQ(model.frame(i).pcColor1, 0x0000FFu);
    EXPECT_EQ(model.frame(i).c64Color1, 2);
}

TEST(Frames, RecountCountsEverySlotListEntry)
{
    SpriteModel model = freshModel();
    ASSERT_TRUE(Create_Object(model));
    model.objects[0].slotCount = 3;
    model.objects[0].slotList[0] = 0;
    model.objects[0].slotList[1] = 1;
    model.objects[0].slotList[2] = 5;
    model.objects[1].slotCount = 1;
    model.objects[1].slotList[0] = 7;
    model.bank.slotUsed[100] = 1;  // stale flag is cleared
    CheckFreeSprites(model);
    EXPECT_EQ(model.bank.freeSlots, 252);
    EXPECT_EQ(model.bank.slotUsed[5], 1);
    EXPECT_EQ(model.bank.slotUsed[7], 1);
    EXPECT_EQ(model.bank.slotUsed[100], 0);
}

}  // namespace
}  // namespace zorp
