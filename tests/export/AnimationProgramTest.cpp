#include "export/AnimationProgram.h"

#include "export/StoredObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

DisplayerImage displayer()
{
    return testing::shortDisplayer(0x1D);
}

// A bank whose slot s holds the bytes s (through its own dataIndex) at (s, 2s), colour s mod 16, HiRes.
SpriteBank bankOfSlots()
{
    SpriteBank bank;
    for (int s = 0; s < BankSlots; ++s) {
        BankSlot& slot = bank.bankSlots[static_cast<size_t>(s)];
        slot.dataIndex = s;
        slot.x = s;
        slot.y = 2 * s;
        slot.c64Color1 = s % 16;
        slot.data = spriteBytes(static_cast<uint8_t>(s), 0);
    }
    return bank;
}

TEST(AnimationProgram, StoresEachUsedSlotOnceAndOneRecordAStep)
{
    SpriteBank bank = bankOfSlots();
    BankSlot& multi = bank.bankSlots[9];
    multi.mode = 1;
    multi.c64Color2 = 3;
    multi.c64Color3 = 4;
    multi.x = 240;  // 24 + 240 = 264: the ninth bit
    multi.y = 210;  // 50 + 210 wraps to 4
    bank.bankSlots[7].dataIndex = 12;  // an optimized slot shows slot 12's bytes

    const std::vector<AnimationProgramStep> steps = {{{5, 7}, 3}, {{7, 9, 5}, 1}};
    const Bytes program = AnimationProgramBytes(bank, steps, PlaybackMode::PingPong, displayer());

    ASSERT_EQ(program.size(), 770u + 3 * 64 + 2 * 38);
    EXPECT_EQ(program[0], 0x00);
    EXPECT_EQ(program[1], 0x1D);
    EXPECT_EQ(program[256], 1);  // the last step's number
    EXPECT_EQ(program[257], 1);  // ping-pong
    // the sprites in the order of first use: slot 5, slot 7 (slot 12's bytes), slot 9
    const SpriteData five = spriteBytes(5, 0);
    EXPECT_EQ(Bytes(program.begin() + 770, program.begin() + 834), Bytes(five.begin(), five.end()));
    EXPECT_EQ(program[834], 12);
    EXPECT_EQ(program[898], 9);
    // record addresses: right after the sprites, $2000 + 3 * 64 = $20C0, then 38 bytes on
    EXPECT_EQ(program[258], 0xC0);
    EXPECT_EQ(program[514], 0x20);
    EXPECT_EQ(program[259], 0xC0 + 38);
    EXPECT_EQ(program[515], 0x20);

    const Bytes second(program.begin() + 770 + 3 * 64 + 38, program.end());
    const Bytes expected = {
        24 + 7, 50 + 14, 264 - 256, 4, 24 + 5, 50 + 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // $D000..$D00F
        0x02,                                                                           // $D010
        4, 3,                                                                           // $D025, $D026
        7, 9, 5, 0, 0, 0, 0, 0,                                                         // $D027..$D02E
        0x81, 0x82, 0x80, 0, 0, 0, 0, 0,                                                // pointers
        0x07, 0x02,                                                                     // $D015, $D01C
        1};                                                                             // delay
    EXPECT_EQ(second, expected);
}

TEST(AnimationProgram, StepOfAnObjectTakesItsStoredSlots)
{
    SpriteObject object;
    object.slotCount = 3;
    object.slotList[0] = 4;
    object.slotList[1] = 2;
    object.slotList[2] = 9;
    object.slotList[3] = 7;  // not stored
    const AnimationProgramStep step = AnimationProgramStepOf(object, 12);
    EXPECT_EQ(step.slotList, (std::vector<int>{4, 2, 9}));
    EXPECT_EQ(step.delay, 12);
}

TEST(AnimationProgram, RefusesWhatTheC64ProgramCannotShow)
{
    const auto slots = [](int first, int count) {
        std::vector<int> list;
        for (int i = 0; i < count; ++i)
            list.push_back(first + i);
        return list;
    };
    std::vector<AnimationProgramStep> manySlots;  // 17 steps of 8 different slots: 136
    for (int k = 0; k < 17; ++k)
        manySlots.push_back({slots(8 * k, 8), 1});
    std::vector<AnimationProgramStep> fullSlots(manySlots.begin(), manySlots.begin() + 16);  // 128
    struct Row {
        const char* name;
        std::vector<AnimationProgramStep> steps;
        std::string refusal;
    };
    const std::vector<Row> rows = {
        {"no step", {}, "The animation has no step."},
        {"256 steps", std::vector<AnimationProgramStep>(256, {{1}, 1}),
         "The animation has 256 steps; the C64 program shows at most 255."},
        {"255 steps", std::vector<AnimationProgramStep>(255, {{1}, 1}), ""},
        {"a delay of 0", {{{1}, 5}, {{2}, 0}}, "Step 2 has a delay of 0 frames; a delay is 1 to 255 frames."},
        {"a delay of 256", {{{1}, 256}}, "Step 1 has a delay of 256 frames; a delay is 1 to 255 frames."},
        {"9 sprites in a step", {{slots(0, 8), 1}, {slots(0, 9), 1}},
         "Step 2 has 9 sprites; the C64 animation shows at most 8 sprites in a step."},
        {"8 sprites and an empty step", {{slots(0, 8), 255}, {{}, 1}}, ""},
        {"a slot outside the bank", {{{3, 256}, 1}}, "Step 1 names sprite slot 256, which is not in the bank."},
        {"136 different slots", manySlots,
         "The animation uses 136 different sprites; the C64 program holds at most 128."},
        {"128 different slots", fullSlots, ""},
    };
    const SpriteBank bank = bankOfSlots();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AnimationRefusal(row.steps), row.refusal);
        if (row.refusal.empty()) {
            EXPECT_NO_THROW(AnimationProgramBytes(bank, row.steps, PlaybackMode::Loop, displayer()));
            continue;
        }
        try {
            AnimationProgramBytes(bank, row.steps, PlaybackMode::Loop, displayer());
            ADD_FAILURE() << "no AnimationError";
        } catch (const AnimationError& error) {
            EXPECT_EQ(error.what(), row.refusal);
        }
    }
}

TEST(AnimationProgram, SequenceStepsShowTheirObjectsStoredSlots)
{
    SpriteModel model = testing::modelWith({{.slot = 3, .x = 1, .y = 2, .c64Color1 = 5}, {.slot = 8, .c64Color1 = 6}});
    model.state.objectCount = 2;
    SpriteObject& second = model.objects[1];
    second.slotCount = 1;
    second.slotList[0] = 8;

    AnimationSequence sequence;
    sequence.mode = PlaybackMode::PingPong;
    sequence.steps = {{0, 4}, {1, 7}, {0, 1}};
    EXPECT_EQ(AnimationRefusal(model, sequence), "");
    const std::vector<AnimationProgramStep> steps = {{{3, 8}, 4}, {{8}, 7}, {{3, 8}, 1}};
    EXPECT_EQ(AnimationProgramBytes(model, sequence, displayer()),
              AnimationProgramBytes(model.bank, steps, PlaybackMode::PingPong, displayer()));

    sequence.steps.push_back({2, 1});
    EXPECT_EQ(AnimationRefusal(model, sequence), "Step 4 shows object 3, which does not exist.");
    EXPECT_THROW(AnimationProgramBytes(model, sequence, displayer()), AnimationError);
    sequence.steps = {};
    EXPECT_EQ(AnimationRefusal(model, sequence), "The animation has no step.");
}

}  // namespace
}  // namespace zorp
