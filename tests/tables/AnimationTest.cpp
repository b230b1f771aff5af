#include "tables/Animation.h"

#include <gtest/gtest.h>

using namespace zorp;

namespace {

ValueTables tablesWithLength(int table, int length)
{
    ValueTables tables;
    tables[table].length = length;
    for (int i = 0; i < TableCapacity; ++i)
        tables[table].values[i] = 1000 + i;
    return tables;
}

const AxisSource table1{0, 0, 0};

}  // namespace

TEST(Animation, StartPositionsOfTheDefaultSettings)
{
    const ValueTables tables = tablesWithLength(0, 256);
    AnimationState state;
    SetStartUpPositions(state);
    EXPECT_EQ(state.posX, (SquarePositions{0, 3, 6, 9, 12, 15, 18, 21}));
    EXPECT_EQ(state.posY, state.posX);

    SetStartPositions(state, tables, table1, table1, 32, 64);
    EXPECT_EQ(state.posX, (SquarePositions{0, 32, 64, 96, 128, 160, 192, 224}));
    EXPECT_EQ(state.posY, (SquarePositions{64, 96, 128, 160, 192, 224, 0, 32}));
}

TEST(Animation, StartPositionsWrapForAnyOffset)
{
    const ValueTables tables = tablesWithLength(0, 10);
    struct Row { const char* name; int spriteOffset; int tableOffset; SquarePositions x; SquarePositions y; };
    const std::vector<Row> rows = {
        {"many lengths ahead", 25, 1003, {0, 5, 0, 5, 0, 5, 0, 5}, {3, 8, 3, 8, 3, 8, 3, 8}},
        {"negative", -3, -1, {0, 7, 4, 1, 8, 5, 2, 9}, {9, 6, 3, 0, 7, 4, 1, 8}},
        {"huge", 2147483647, -2147483647 - 1, {0, 7, 4, 1, 8, 5, 2, 9}, {2, 9, 6, 3, 0, 7, 4, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnimationState state;
        SetStartPositions(state, tables, table1, table1, row.spriteOffset, row.tableOffset);
        EXPECT_EQ(state.posX, row.x);
        EXPECT_EQ(state.posY, row.y);
    }
}

TEST(Animation, RangeSweepsFromToInclusive)
{
    const ValueTables tables;
    const AxisSource range{RangeSource, 24, 344};
    AnimationState state;
    SetStartPositions(state, tables, range, range, 32, 64);
    EXPECT_EQ(state.posX[0], 24);
    EXPECT_EQ(state.posY[0], 24 + 64);  // from the X "from" value plus the table offset, not from the Y range
    std::vector<int> lefts;
    for (int tick = 0; tick < 322; ++tick)
        lefts.push_back(AnimationTick(state, tables, range, range).left[0]);
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[1], 1);
    EXPECT_EQ(lefts[320], 320);
    EXPECT_EQ(lefts[321], 0);
}

TEST(Animation, TablePositionWrapsAtTheLength)
{
    const ValueTables tables = tablesWithLength(0, 256);
    AnimationState state;
    state.posX.fill(255);
    state.posY.fill(0);
    SquarePlacement placed = AnimationTick(state, tables, table1, table1);
    EXPECT_EQ(placed.left[0], 1000 + 255 - ScreenLeft);
    EXPECT_EQ(placed.top[0], 1000 - ScreenTop);
    EXPECT_EQ(state.posX[0], 0);
    EXPECT_EQ(state.posY[0], 1);
    placed = AnimationTick(state, tables, table1, table1);
    EXPECT_EQ(placed.left[0], 1000 - ScreenLeft);
}

TEST(Animation, TickUsesEachPositionAfterTheTableShrank)
{
    // Start positions 0, 32, ..., 224 in a table of 256, then its length becomes 16 (a generation that stored
    // the length and failed): each square is placed from its own entry, then a position past the length is 0.
    ValueTables tables = tablesWithLength(0, 256);
    AnimationState state;
    SetStartPositions(state, tables, table1, table1, 32, 64);
    tables[0].length = 16;
    SquarePlacement placed = AnimationTick(state, tables, table1, table1);
    for (int k = 0; k < AnimationSquares; ++k) {
        EXPECT_EQ(placed.left[k], 1000 + 32 * k - ScreenLeft) << k;
        EXPECT_EQ(placed.top[k], 1000 + (64 + 32 * k) % 256 - ScreenTop) << k;
    }
    EXPECT_EQ(state.posX, (SquarePositions{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(state.posY, (SquarePositions{0, 0, 0, 0, 0, 0, 1, 0}));
    placed = AnimationTick(state, tables, table1, table1);
    EXPECT_EQ(placed.left[0], 1001 - ScreenLeft);
    EXPECT_EQ(placed.left[1], 1000 - ScreenLeft);
}

TEST(Animation, TableOfLengthZero)
{
    // every position is back at 0 after the first tick; from the second on, each square stands on entry 0
    const ValueTables tables = tablesWithLength(2, 0);
    const AxisSource empty{2, 0, 0};
    AnimationState state;
    SetStartPositions(state, tables, empty, empty, 32, 64);
    EXPECT_EQ(state.posX, (SquarePositions{0, 32, 64, 96, 128, 160, 192, 224}));
    SquarePlacement placed = AnimationTick(state, tables, empty, empty);
    EXPECT_EQ(placed.left[1], 1032 - ScreenLeft);
    EXPECT_EQ(state.posX, SquarePositions{});
    EXPECT_EQ(state.posY, SquarePositions{});
    placed = AnimationTick(state, tables, empty, empty);
    for (int k = 0; k < AnimationSquares; ++k) {
        EXPECT_EQ(placed.left[k], 1000 - ScreenLeft);
        EXPECT_EQ(placed.top[k], 1000 - ScreenTop);
    }
}

TEST(Animation, PositionsNeverIndexOutsideATable)
{
    // positions left from a longer table index their own (stale) entry, which is inside the 1024; positions
    // outside the 1024 (typed offsets) are first wrapped into the table. Afterwards every position is in the table.
    const ValueTables tables = tablesWithLength(0, 5);
    AnimationState state;
    state.posX = {-1, 5, 1023, 1024, 2000000000, -2000000000, 4, 0};
    const SquarePlacement placed = AnimationTick(state, tables, table1, AxisSource{});
    const SquarePositions entries{4, 5, 1023, 4, 0, 0, 4, 0};
    for (int k = 0; k < AnimationSquares; ++k) {
        EXPECT_EQ(placed.left[k], 1000 + entries[k] - ScreenLeft) << k;
        ASSERT_GE(state.posX[k], 0);
        ASSERT_LT(state.posX[k], 5);
    }
    EXPECT_FALSE(placed.placedY);
}

TEST(Animation, AxisWithoutSourceKeepsItsPositions)
{
    const ValueTables tables = tablesWithLength(0, 256);
    AnimationState state;
    SetStartUpPositions(state);
    const AxisSource none{};
    SetStartPositions(state, tables, none, table1, 32, 64);
    EXPECT_EQ(state.posX, (SquarePositions{0, 3, 6, 9, 12, 15, 18, 21}));
    EXPECT_EQ(state.posY[0], 64);
    const SquarePlacement placed = AnimationTick(state, tables, none, none);
    EXPECT_FALSE(placed.placedX);
    EXPECT_FALSE(placed.placedY);
    EXPECT_EQ(state.posY[0], 64);
}

TEST(Animation, ChangingToATableSourceBringsPositionsIntoIt)
{
    // range coordinates (or a table's old length) left in the positions: they are wrapped into the new table
    const ValueTables tables = tablesWithLength(2, 7);
    AnimationState state;
    state.posX = {-1, 300, 6, 7, 0, 13, -8, 1000};
    state.posY = {-1, 300, 6, 7, 0, 13, -8, 1000};
    const AxisSource range{RangeSource, 0, 320};
    KeepPositionsInTables(state, tables, AxisSource{2, 0, 0}, range);
    EXPECT_EQ(state.posX, (SquarePositions{6, 6, 6, 0, 0, 6, 6, 6}));
    EXPECT_EQ(state.posY, (SquarePositions{-1, 300, 6, 7, 0, 13, -8, 1000})) << "a range axis keeps its coordinates";
}
