#include "export/ObjectProgram.h"

#include "export/StoredObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

DisplayerImage displayer() { return testing::shortDisplayer(0x1A); }

Bytes sprite(uint8_t pixels, uint8_t colour)
{
    const SpriteData data = spriteBytes(pixels, colour);
    return Bytes(data.begin(), data.end());
}

// The bytes the file puts at C64 address `address`.
Bytes at(const Bytes& program, long address, size_t count)
{
    const auto from = program.begin() + (address - ObjectLoadAddress + 2);
    return Bytes(from, from + static_cast<long>(count));
}

// The value the set-up code (LDA #v : STA address pairs from $1B00, A kept between them) writes to `address`.
int startValue(const Bytes& program, uint16_t address)
{
    int a = -1, value = -1;
    for (long pc = ObjectScheduleAddress; pc < 0x4000;) {
        const Bytes op = at(program, pc, 3);
        if (op[0] == 0xA9) {
            a = op[1];
            pc += 2;
        } else if (op[0] == 0x8D) {
            if ((op[1] | op[2] << 8) == address)
                value = a;
            pc += 3;
        } else {
            break;
        }
    }
    return value;
}

TEST(ObjectProgram, SpritesLieAtTheirSlotsInBankOneAndTheScreenOnAFreeBlock)
{
    // slot 9 Multi at x 290, slot 4 showing slot 6's bytes, slot 20 in the second block, one below the screen
    SpriteModel model = modelWith({{.slot = 9, .x = 290, .y = 1, .c64Color1 = 2, .c64Color2 = 5, .c64Color3 = 7,
                                    .mode = 1, .data = spriteBytes(0xAA, 0x82)},
                                   {.slot = 4, .x = 24, .y = 0, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)},
                                   {.slot = 6, .x = 48, .y = 21, .c64Color1 = 1, .data = spriteBytes(0xF0, 0x01)},
                                   {.slot = 20, .x = 0, .y = 50, .c64Color1 = 3, .data = spriteBytes(0x11, 0x03)},
                                   {.slot = 40, .x = 0, .y = 201, .c64Color1 = 3, .data = spriteBytes(0x22, 0x03)}},
                                  10, 20);
    model.slot(4).dataIndex = 6;
    const ObjectProgram program = BuildObjectProgram(model, displayer(), true);
    ASSERT_EQ(program.refusal, "");
    const Bytes& bytes = program.bytes;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), (Bytes{0x00, 0x1A, 0x4C}));
    EXPECT_EQ(at(bytes, 0x4000 + 64 * 9, 64), sprite(0xAA, 0x82));
    EXPECT_EQ(at(bytes, 0x4000 + 64 * 4, 64), sprite(0xF0, 0x01))
        << "sprite data follows dataIndex";
    EXPECT_EQ(at(bytes, 0x4000 + 64 * 20, 64), sprite(0x11, 0x03));
    // slots 4..20 are in blocks 0 and 1; slot 40 (Y 251, under the bottom border) is not shown: block 2 is free
    EXPECT_EQ(program.screen, 0x4800);
    EXPECT_EQ(at(bytes, 0x4800, 1000), Bytes(1000, 125));    // character 125 of the set at $4800 ..
    EXPECT_EQ(at(bytes, 0x4800 + 1000, 8), Bytes(8, 0));     // .. is these 8 zeros
    EXPECT_EQ(bytes.size(), size_t{0x4C00 - 0x1A00 + 2});
    EXPECT_EQ(startValue(bytes, 0xD018), 0x22);              // screen $4800, character set $4800
    EXPECT_EQ(startValue(bytes, 0xD025), 7);                 // %01: colour 3 of the first Multi sprite
    EXPECT_EQ(startValue(bytes, 0xD026), 5);
    EXPECT_EQ(startValue(bytes, 0x4BF8 + program.schedule.hardware[0]), 9);
    EXPECT_EQ(program.schedule.hardware[4], -1);
}

TEST(ObjectProgram, EveryBlockHoldingASpriteGivesPointersInListOrderAndTheLastBlock)
{
    std::vector<testing::StoredSprite> sprites;
    for (int b = 0; b < 16; ++b)  // one sprite in each block, 2 apart on the screen, 8 in a row
        sprites.push_back({.slot = 16 * b + 3, .x = 24 * (b % 8), .y = 30 * (b / 8), .c64Color1 = 1,
                           .data = spriteBytes(static_cast<uint8_t>(b), 1)});
    const ObjectProgram program = BuildObjectProgram(modelWith(sprites), displayer(), true);
    ASSERT_EQ(program.refusal, "");
    EXPECT_EQ(program.screen, 0x7C00);
    EXPECT_EQ(startValue(program.bytes, 0xD018), 0xFE);  // screen $7C00, character set $7800: character 253
    EXPECT_EQ(at(program.bytes, 0x7C00, 1000), Bytes(1000, 253));
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(at(program.bytes, 0x4000 + 64 * b, 1), Bytes{static_cast<uint8_t>(b)});
}

TEST(ObjectProgram, ALayoutTheVicCannotShowIsRefusedWithItsReason)
{
    std::vector<testing::StoredSprite> sprites;
    for (int i = 0; i < 9; ++i)
        sprites.push_back({.slot = i, .x = 24 * i, .y = 40, .c64Color1 = 1});
    const SpriteModel model = modelWith(sprites);
    EXPECT_EQ(BuildObjectProgram(model, displayer(), true).bytes, Bytes{});
    try {
        ObjectProgramBytes(model, displayer());
        ADD_FAILURE() << "not refused";
    } catch (const ObjectProgramError& error) {
        EXPECT_STREQ(error.what(), "sprite 1: 9 sprites cross line 91");
    }
}

TEST(ObjectProgram, TheShortFormIsMoveToOrigin)
{
    const SpriteModel model = modelWith({{.slot = 2, .x = 5, .y = 7, .c64Color1 = 2}}, 30, 40);
    EXPECT_EQ(ObjectProgramBytes(model, displayer()), ObjectProgramBytes(model, displayer(), true));
    EXPECT_NE(ObjectProgramBytes(model, displayer()), ObjectProgramBytes(model, displayer(), false));
}

}  // namespace
}  // namespace zorp
