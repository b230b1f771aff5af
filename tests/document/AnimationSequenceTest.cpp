#include "document/AnimationSequence.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zorp {
namespace {

AnimationSequence sequenceOf(const std::vector<SequenceStep>& steps, PlaybackMode mode = PlaybackMode::Loop)
{
    AnimationSequence sequence;
    sequence.steps = steps;
    sequence.mode = mode;
    return sequence;
}

TEST(AnimationSequence, EditsChangeTheStepsOrRefuseAndLeaveThemAlone)
{
    const std::vector<SequenceStep> abc = {{0, 5}, {1, 6}, {2, 7}};
    struct Row {
        const char* name;
        std::function<bool(AnimationSequence&)> edit;
        bool changed;
        std::vector<SequenceStep> after;
    };
    const std::vector<Row> rows = {
        {"add in the middle", [](AnimationSequence& s) { return AddStep(s, 1, 4, 9, 5); }, true, {{0, 5}, {4, 9}, {1, 6}, {2, 7}}},
        {"add past the end appends", [](AnimationSequence& s) { return AddStep(s, 99, 4, 9, 5); }, true, {{0, 5}, {1, 6}, {2, 7}, {4, 9}}},
        {"add clamps the delay to 1..255", [](AnimationSequence& s) { return AddStep(s, 0, 3, 0, 5) && AddStep(s, 0, 3, 300, 5); }, true,
         {{3, 255}, {3, 1}, {0, 5}, {1, 6}, {2, 7}}},
        {"add refuses a negative object", [](AnimationSequence& s) { return AddStep(s, 0, -1, 9, 5); }, false, abc},
        {"add refuses an object that does not exist", [](AnimationSequence& s) { return AddStep(s, 0, 5, 9, 5); }, false, abc},
        {"remove the middle", [](AnimationSequence& s) { return RemoveStep(s, 1); }, true, {{0, 5}, {2, 7}}},
        {"remove past the end", [](AnimationSequence& s) { return RemoveStep(s, 3); }, false, abc},
        {"remove with no selection", [](AnimationSequence& s) { return RemoveStep(s, -1); }, false, abc},
        {"up swaps with the one before", [](AnimationSequence& s) { return MoveStepUp(s, 2); }, true, {{0, 5}, {2, 7}, {1, 6}}},
        {"the first cannot go up", [](AnimationSequence& s) { return MoveStepUp(s, 0); }, false, abc},
        {"down swaps with the one after", [](AnimationSequence& s) { return MoveStepDown(s, 0); }, true, {{1, 6}, {0, 5}, {2, 7}}},
        {"the last cannot go down", [](AnimationSequence& s) { return MoveStepDown(s, 2); }, false, abc},
        {"delay of a step", [](AnimationSequence& s) { return SetStepDelay(s, 1, 1000); }, true, {{0, 5}, {1, 255}, {2, 7}}},
        {"the same delay again is no change", [](AnimationSequence& s) { return SetStepDelay(s, 1, 6); }, false, abc},
        {"object of a step", [](AnimationSequence& s) { return SetStepObject(s, 2, 0, 3); }, true, {{0, 5}, {1, 6}, {0, 7}}},
        {"a step cannot name an object that does not exist", [](AnimationSequence& s) { return SetStepObject(s, 2, 3, 3); }, false, abc},
        {"all objects in order, appended", [](AnimationSequence& s) { return AddAllObjects(s, 2, 3); }, true,
         {{0, 5}, {1, 6}, {2, 7}, {0, 3}, {1, 3}}},
        {"deleting object 1 drops its steps and renumbers those after it",
         [](AnimationSequence& s) { return AddStep(s, 3, 1, 8, 3) && ObjectDeleted(s, 1); }, true, {{0, 5}, {1, 7}}},
        {"deleting an object no step names, after every named one", [](AnimationSequence& s) { return ObjectDeleted(s, 5); }, false, abc},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimationSequence sequence = sequenceOf(abc);
        EXPECT_EQ(row.edit(sequence), row.changed);
        EXPECT_EQ(sequence.steps, row.after);
    }
}

TEST(AnimationSequence, StopsAddingAtTheStepLimit)
{
    AnimationSequence sequence;
    for (int i = 0; i < MaxAnimationSteps - 1; ++i)
        ASSERT_TRUE(AddStep(sequence, i, 0, 1, 1));
    EXPECT_TRUE(AddAllObjects(sequence, 3, 1));  // one fits
    EXPECT_EQ(static_cast<int>(sequence.steps.size()), MaxAnimationSteps);
    EXPECT_EQ(sequence.steps.back().object, 0);
    EXPECT_FALSE(AddStep(sequence, 0, 1, 1, 3));
    EXPECT_FALSE(AddAllObjects(sequence, 3, 1));
}

TEST(AnimationSequence, PositionFollowsTheDelaysInBothPlaybackModes)
{
    struct Row {
        const char* name;
        AnimationSequence sequence;
        int64_t cycle;
        std::vector<std::pair<int64_t, PlaybackPosition>> frames;  // frame -> step shown, step before it
    };
    const std::vector<Row> rows = {
        {"loop 2, 3, 1", sequenceOf({{0, 2}, {1, 3}, {2, 1}}), 6,
         {{-5, {0, 2}}, {0, {0, 2}}, {1, {0, 2}}, {2, {1, 0}}, {4, {1, 0}}, {5, {2, 1}}, {6, {0, 2}}, {6 * 1000 + 5, {2, 1}}}},
        {"ping-pong 2, 3, 1, 4: 0 1 2 3 2 1, ends not twice", sequenceOf({{0, 2}, {1, 3}, {2, 1}, {3, 4}}, PlaybackMode::PingPong), 14,
         {{0, {0, 1}}, {2, {1, 0}}, {5, {2, 1}}, {6, {3, 2}}, {9, {3, 2}}, {10, {2, 3}}, {11, {1, 2}}, {13, {1, 2}}, {14, {0, 1}}}},
        {"ping-pong of two steps is a loop", sequenceOf({{0, 2}, {1, 3}}, PlaybackMode::PingPong), 5,
         {{0, {0, 1}}, {2, {1, 0}}, {5, {0, 1}}}},
        {"one step is its own previous step", sequenceOf({{4, 7}}, PlaybackMode::PingPong), 7, {{0, {0, 0}}, {100, {0, 0}}}},
        {"empty: nothing to show", sequenceOf({}), 0, {{0, {-1, -1}}, {10, {-1, -1}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CycleFrames(row.sequence), row.cycle);
        for (const auto& [frame, expected] : row.frames) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const PlaybackPosition position = PositionAtFrame(row.sequence, frame);
            EXPECT_EQ(position.step, expected.step);
            EXPECT_EQ(position.previous, expected.previous);
        }
    }
}

TEST(AnimationSequence, StoppedPositionIsTheStepOnTheForwardPass)
{
    const AnimationSequence loop = sequenceOf({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_EQ(PositionOfStep(loop, 0), (PlaybackPosition{0, 2}));
    EXPECT_EQ(PositionOfStep(loop, 2), (PlaybackPosition{2, 1}));
    EXPECT_EQ(PositionOfStep(loop, 3), PlaybackPosition{});
    const AnimationSequence pingPong = sequenceOf({{0, 1}, {1, 1}, {2, 1}}, PlaybackMode::PingPong);
    EXPECT_EQ(PositionOfStep(pingPong, 0), (PlaybackPosition{0, 1}));
}

// A 50 Hz program timer whose ticks come late by up to 9 ms each, as a busy GUI thread delivers them.
TEST(AnimationClock, NoDriftOverAMinuteOfLateTimerTicks)
{
    std::mt19937 random(22);
    const AnimationSequence sequence = sequenceOf({{0, 3}, {1, 7}, {2, 1}, {3, 13}}, PlaybackMode::PingPong);
    AnimationClock clock;
    clock.Start(5'000'000, 100);
    int64_t now = 5'000'000;
    int64_t summedTicks = 0;  // what counting one frame per tick would read
    for (int64_t scheduled = 20'000; scheduled <= 60'000'000; scheduled += 20'000) {
        now = 5'000'000 + scheduled + static_cast<int64_t>(random() % 9000);
        ++summedTicks;
        const int64_t frames = clock.Frames(now);
        ASSERT_EQ(frames, (now - 5'000'000) / 20'000);
        ASSERT_EQ(PositionAtFrame(sequence, frames), PositionAtFrame(sequence, (now - 5'000'000) * 50 / 1'000'000));
    }
    EXPECT_EQ(clock.Frames(5'000'000 + 60'000'000), 3000);
    EXPECT_EQ(summedTicks, 3000);
}

TEST(AnimationClock, SpeedScalesTimeAndAChangeKeepsTheFrameReached)
{
    AnimationClock clock;
    clock.Start(0, 100);
    EXPECT_EQ(clock.Frames(1'000'000), 50);
    clock.SetSpeed(1'000'000, 200);
    EXPECT_EQ(clock.Frames(1'000'000), 50);
    EXPECT_EQ(clock.Frames(2'000'000), 150);
    clock.SetSpeed(2'000'000, 25);
    EXPECT_EQ(clock.Frames(6'000'000), 200);
    EXPECT_EQ(clock.Frames(1'000'000), 150);  // a reading before the change never goes back past it

    AnimationClock odd;
    odd.Start(0, 33);
    EXPECT_EQ(odd.Frames(60'000'000), 990);  // 3000 x 0.33, exactly
    odd.Start(0, 5000);
    EXPECT_EQ(odd.Frames(1'000'000), 500);  // at most 10x
}

}  // namespace
}  // namespace zorp
