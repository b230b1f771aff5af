#include "designer/BatchColors.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

SpriteModel fiveFrames()
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 5;
    return model;
}

BatchColors newRules(BatchTarget target)
{
    BatchColors colors;
    colors.target = target;
    colors.pc = {0x112233, 0x445566, 0x778899};
    colors.c64 = {7, 8, 9};
    return colors;
}

std::vector<int> framesWithColour7(const SpriteModel& model)
{
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i)
        if (model.frame(i).c64Color1 == 7)
            frames.push_back(i);
    return frames;
}

TEST(SetColorsForFrames, ChangesTheTargetFramesAndSelectsTheLast)
{
    struct Row {
        const char* name;
        BatchTarget target;
        int from, to;
        bool applied;
        std::vector<int> changed;
    };
    const std::vector<Row> rows = {
        {"all sprites", BatchTarget::All, 0, 0, true, {0, 1, 2, 3, 4}},
        {"multi-selected 1 and 3 only", BatchTarget::MultiSelected, 0, 0, true, {1, 3}},
        {"range 1..3", BatchTarget::Range, 1, 3, true, {1, 2, 3}},
        {"range 3..3 spans one frame", BatchTarget::Range, 3, 3, false, {}},
        {"range ending past the last frame", BatchTarget::Range, 0, 5, false, {}},
        {"negative range start", BatchTarget::Range, -1, 2, false, {}},
        {"range backwards", BatchTarget::Range, 3, 1, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteModel model = fiveFrames();
        model.multiSelected[1] = 1;
        model.multiSelected[3] = 1;
        model.multiSelected[6] = 1;  // beyond the object's frames
        BatchColors colors = newRules(row.target);
        colors.from = row.from;
        colors.to = row.to;
        EXPECT_EQ(SetColorsForFrames(model, colors), row.applied);
        EXPECT_EQ(framesWithColour7(model), row.changed);
        EXPECT_EQ(model.state.selectedFrame, row.applied ? 4 : -1);
    }
}

TEST(SetColorsForFrames, SetsAllSixColoursAndTheModeWhenAsked)
{
    for (ModeSwitch mode : {ModeSwitch::Keep, ModeSwitch::HiRes, ModeSwitch::Multi}) {
        SpriteModel model = fiveFrames();
        model.frame(0).mode = 1;
        BatchColors colors = newRules(BatchTarget::All);
        colors.mode = mode;
        ASSERT_TRUE(SetColorsForFrames(model, colors));
        const DesignSprite& frame = model.frame(0);
        EXPECT_EQ(frame.pcColor1, 0x112233u);
        EXPECT_EQ(frame.pcColor2, 0x445566u);
        EXPECT_EQ(frame.pcColor3, 0x778899u);
        EXPECT_EQ(frame.c64Color2, 8);
        EXPECT_EQ(frame.c64Color3, 9);
        EXPECT_EQ(frame.mode, mode == ModeSwitch::HiRes ? 0 : 1);
        EXPECT_EQ(model.frame(1).mode, mode == ModeSwitch::Multi ? 1 : 0);
    }
}

TEST(C64Table, HeadersNameTheModeAndColumnsWriteBack)
{
    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 2;
    model.frame(1).mode = 1;
    model.frame(1).c64Color3 = 12;
    EXPECT_EQ(C64TableHeader(model, 0), "0 (H)");
    EXPECT_EQ(C64TableHeader(model, 1), "1 (M)");
    EXPECT_EQ(C64TableColumns(model), (std::vector<C64ColourColumn>{{0, 0, 0}, {0, 0, 12}}));

    SetC64Table(model, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(model.frame(0).c64Color1, 1);
    EXPECT_EQ(model.frame(1).c64Color3, 6);
    EXPECT_EQ(model.frame(2).c64Color1, 0);
    EXPECT_TRUE(IsC64Colour(15));
    EXPECT_FALSE(IsC64Colour(16));
    EXPECT_FALSE(IsC64Colour(-1));
}

}  // namespace
}  // namespace zorp
