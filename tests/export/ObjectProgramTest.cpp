#include "export/ObjectProgram.h"

#include "export/StoredObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace zorp {
namespace {

using testing::modelWith;
using testing::spriteBytes;
using Bytes = std::vector<uint8_t>;

// The object displayer's image from a short file whose offset 257 holds 0xEE.
DisplayerImage displayer()
{
    DisplayerImage image = testing::shortDisplayer(0x1A);
    image[257] = 0xEE;
    return image;
}

TEST(ObjectProgram, NothingStoredIsTheImageAndFiveZeroTables)
{
    SpriteModel model;
    ResetSpriteModel(model);
    const Bytes program = ObjectProgramBytes(model, displayer());
    Bytes expected(1538, 0);
    const DisplayerImage image = displayer();
    std::copy(image.begin(), image.end(), expected.begin());
    expected[257] = 0;  // the count replaces whatever the displayer had there
    EXPECT_EQ(program, expected);
}

TEST(ObjectProgram, TablesHoldColoursModePositionsAndSlots)
{
    // list order: slot 9 Multi (colours 2, 5, 7) at x 300, then slot 4 HiRes colour 2 showing slot 6's bytes
    SpriteModel model = modelWith({{.slot = 9, .x = 290, .y = 1, .c64Color1 = 2, .c64Color2 = 5, .c64Color3 = 7, .mode = 1,
                                    .data = spriteBytes(0xAA, 0x82)},
                                   {.slot = 4, .x = 24, .y = 0, .c64Color1 = 2, .data = spriteBytes(0x0F, 0x02)},
                                   {.slot = 6, .x = 48, .y = 21, .c64Color1 = 1, .data = spriteBytes(0xF0, 0x01)}},
                                  10, 20);
    model.slot(4).dataIndex = 6;

    struct Row {
        const char* name;
        bool moveToOrigin;
        Bytes xs, ys;
    };
    const std::vector<Row> rows = {
        {"moved to (0,0): stored positions", true, {0x22, 24, 48}, {1, 0, 21}},
        {"where it was: corner added, X 300 as $2C", false, {0x2C, 34, 58}, {21, 20, 41}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes program = ObjectProgramBytes(model, displayer(), row.moveToOrigin);
        ASSERT_EQ(program.size(), 1538u + 3 * 64);
        EXPECT_EQ(program[2], 0x4C);
        EXPECT_EQ(program[257], 3);
        auto table = [&](size_t offset) { return Bytes(program.begin() + static_cast<long>(offset),
                                                       program.begin() + static_cast<long>(offset) + 256); };
        auto padded = [](Bytes first) { first.resize(256, 0); return first; };
        EXPECT_EQ(table(ColourPairTable), padded({0x57, 0x00, 0x00}));
        EXPECT_EQ(table(ColourModeTable), padded({0x82, 0x02, 0x01}));
        EXPECT_EQ(table(XTable), padded(row.xs));
        EXPECT_EQ(table(YTable), padded(row.ys));
        EXPECT_EQ(table(SlotTable), padded({9, 4, 6}));
        Bytes sprites;
        for (const SpriteData& data : {spriteBytes(0xAA, 0x82), spriteBytes(0xF0, 0x01), spriteBytes(0xF0, 0x01)})
            sprites.insert(sprites.end(), data.begin(), data.end());
        EXPECT_EQ(Bytes(program.begin() + 1538, program.end()), sprites) << "sprite data follows dataIndex";
    }
    EXPECT_EQ(ObjectProgramBytes(model, displayer()), ObjectProgramBytes(model, displayer(), true))
        << "the short form is the start state of \"Move to (0,0)\"";
}

TEST(ObjectProgram, TwoHundredFiftySpritesGiveTheCountFAAndSeventeenThousandBytes)
{
    std::vector<testing::StoredSprite> sprites;
    for (int s = 0; s < 250; ++s)
        sprites.push_back({.slot = s, .x = s % 16 * 24, .y = s / 16 * 21});
    const Bytes program = ObjectProgramBytes(modelWith(sprites), displayer());
    EXPECT_EQ(program.size(), 17538u);
    EXPECT_EQ(program[257], 0xFA);
    EXPECT_EQ(program[SlotTable + 249], 249);
    EXPECT_EQ(program[SlotTable + 250], 0);
}

}  // namespace
}  // namespace zorp
