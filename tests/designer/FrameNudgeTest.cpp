#include "designer/FrameNudge.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace zorp {
namespace {

// Three frames in a row with a gap: 0 at (100, 100), 1 at (130, 100), 2 at (200, 100); frame 0 selected.
std::unique_ptr<SpriteModel> threeFrames()
{
    auto model = std::make_unique<SpriteModel>();
    ResetSpriteModel(*model);
    model->current().frameCount = 3;
    const int xs[3] = {100, 130, 200};
    for (int i = 0; i < 3; ++i) {
        model->frame(i).x = xs[i];
        model->frame(i).y = 100;
    }
    model->multiSelected.fill(0);
    model->state.selectedFrame = 0;
    return model;
}

TEST(NudgedFrames, MultiSelectionElseTheSelectedFrame)
{
    auto model = threeFrames();
    EXPECT_EQ(NudgedFrames(*model), std::vector<int>{0});
    model->multiSelected[1] = model->multiSelected[2] = 1;
    model->multiSelected[7] = 1;  // past the frame count: no frame
    EXPECT_EQ(NudgedFrames(*model), (std::vector<int>{1, 2}));
    model->multiSelected.fill(0);
    model->state.selectedFrame = -1;
    EXPECT_TRUE(NudgedFrames(*model).empty());
}

TEST(NudgeFrames, StepsStopAtTheEdgesLockAndOverlap)
{
    struct Row {
        const char* name;
        std::vector<int> frames;
        int dx, dy;
        NudgeRules rules;
        bool moved;
        int x0, y0, x2;  // frame 0's place and frame 2's x afterwards
    };
    const NudgeRules free{430, 430, false, false};
    const NudgeRules collide{430, 430, false, true};
    const std::vector<Row> rows = {
        {"one pixel right", {0}, 1, 0, free, true, 101, 100, 200},
        {"eight up", {0}, 0, -8, free, true, 100, 92, 200},
        {"Lock Move: nothing moves", {0}, 1, 0, {430, 430, true, false}, false, 100, 100, 200},
        {"stopped short at the right edge", {0}, 8, 0, {103, 430, false, false}, true, 103, 100, 200},
        {"at the edge: refused", {0}, 1, 0, {100, 430, false, false}, false, 100, 100, 200},
        {"past the edge it may come back", {2}, -1, 0, {150, 430, false, false}, true, 100, 100, 199},
        {"past the edge it goes no further", {2}, 1, 0, {150, 430, false, false}, false, 100, 100, 200},
        {"stopped short at the left edge", {0}, -120, 0, free, true, 0, 100, 200},
        {"a far picture's bottom", {0}, 0, 8, {4072, 4075, false, false}, true, 100, 108, 200},
        {"into frame 1 without Prevent collision", {0}, 8, 0, free, true, 108, 100, 200},
        {"into frame 1 with Prevent collision", {0}, 8, 0, collide, false, 100, 100, 200},
        {"touching frame 1 is no overlap", {0}, 6, 0, collide, true, 106, 100, 200},
        {"a group keeps its own overlaps", {0, 1}, 0, 8, collide, true, 100, 108, 200},
        {"a group refused as a whole", {0, 1}, 70, 0, collide, false, 100, 100, 200},
        {"a group stops where its rightmost frame meets the edge", {0, 2}, 300, 0, free, true, 330, 100, 430},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = threeFrames();
        if (row.frames == std::vector<int>{0, 1})
            model->frame(1).x = 110;  // the two moved frames overlap each other
        const int x1Before = model->frame(1).x;
        EXPECT_EQ(NudgeFrames(*model, row.frames, row.dx, row.dy, row.rules), row.moved);
        EXPECT_EQ(model->frame(0).x, row.x0);
        EXPECT_EQ(model->frame(0).y, row.y0);
        EXPECT_EQ(model->frame(2).x, row.x2);
        const bool frame1Moves = std::find(row.frames.begin(), row.frames.end(), 1) != row.frames.end();
        if (!frame1Moves) {
            EXPECT_EQ(model->frame(1).x, x1Before);
        }
    }
}

}  // namespace
}  // namespace zorp
