// The sample animation: eight squares whose X and Y come from a table (an index that runs along it) or from a
// range (the coordinate itself), placed and then advanced on every 12 ms tick.
#pragma once
#include "document/ValueTable.h"
#include <array>

namespace zorp {

constexpr int AnimationSquares = 8;
constexpr int RangeSource = TableCount;  // the source item after "Table 1".."Table 6": "Range :"
constexpr int NoSource = -1;             // a typed source text that names no item

// Sprite coordinates of the preview area's top-left corner.
constexpr int ScreenLeft = 24;
constexpr int ScreenTop = 50;

using SquarePositions = std::array<int, AnimationSquares>;

struct AnimationState {
    SquarePositions posX{};  // table source: an index into the table; range source: the coordinate
    SquarePositions posY{};
};

// One axis of the animation: its source and, for "Range :", the from/to edits.
struct AxisSource {
    int source = NoSource;  // 0..5 a table, RangeSource, or NoSource
    int from = 0;
    int to = 0;
};

// Start-up: both position tables hold 3 x k.
void SetStartUpPositions(AnimationState& state);

// A position brought into a table: modulo its length, as often as needed for any offset; a table of length 0
// keeps the position inside its capacity.
int WrapIndex(int position, int length);

// The start positions ("SET", a source change, the "Sprites" bar, a generation). X starts at the X "from" value
// for a range, else 0; square k's X is k * spriteOffset further, and its Y runs tableOffset ahead of its X.
// Positions for a table source are wrapped into the table; a range source is not wrapped (the tick brings a
// position above "to" back to "from"). An axis with NoSource keeps its positions.
void SetStartPositions(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y,
                       int spriteOffset, int tableOffset);

// Where the squares stand after a tick: Left = v - ScreenLeft, Top = v - ScreenTop; `placedX`/`placedY` say
// whether the axis had a source (an axis without one leaves the squares where they are).
struct SquarePlacement {
    SquarePositions left{};
    SquarePositions top{};
    bool placedX = false;
    bool placedY = false;
};

// Brings the positions of every axis that runs along a table back into that table (a source just changed,
// or the table's length did), so no stored position lies outside the table it indexes.
void KeepPositionsInTables(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y);

// One tick: X first, then Y. Each square is placed from its current position, then the position advances:
// a range position above "to" goes back to "from"; a table position reaching the length goes back to 0.
SquarePlacement AnimationTick(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y);

}  // namespace zorp
