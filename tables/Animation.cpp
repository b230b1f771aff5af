#include "tables/Animation.h"

#include <climits>
#include <utility>

namespace zorp {

namespace {

bool isTable(int source) { return source >= 0 && source < TableCount; }

long long wrap(long long position, int length)
{
    const long long room = length > 0 && length <= TableCapacity ? length : TableCapacity;
    return ((position % room) + room) % room;
}

int clampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Table source: the start position wrapped into the table. Range source: the coordinate as computed.
int startPosition(long long position, const ValueTables& tables, int source)
{
    return isTable(source) ? static_cast<int>(wrap(position, tables[source].length)) : clampToInt(position);
}

void tickAxis(SquarePositions& positions, SquarePositions& placed, const ValueTables& tables, const AxisSource& axis,
              int screenOrigin)
{
    if (axis.source == RangeSource) {
        for (int k = 0; k < AnimationSquares; ++k)
            placed[k] = clampToInt(static_cast<long long>(positions[k]) - screenOrigin);
        for (int& position : positions)
            position = position >= axis.to ? axis.from : position + 1;
        return;
    }
    // Each square's own position indexes the table, even past a length that shrank since the start positions
    // (a generation that stored a new length and then failed): those entries are still inside the 1024.
    // Only a position outside the 1024 is first brought into the table.
    const ValueTable& table = tables[axis.source];
    const auto index = [&](int position) {
        return position >= 0 && position < TableCapacity ? position : WrapIndex(position, table.length);
    };
    for (int k = 0; k < AnimationSquares; ++k)
        placed[k] = clampToInt(static_cast<long long>(table.values[index(positions[k])]) - screenOrigin);
    for (int& position : positions) {
        const int next = index(position) + 1;
        position = next >= table.length ? 0 : next;
    }
}

}  // namespace

void SetStartUpPositions(AnimationState& state)
{
    for (int k = 0; k < AnimationSquares; ++k) {
        state.posX[k] = 3 * k;
        state.posY[k] = 3 * k;
    }
}

int WrapIndex(int position, int length) { return static_cast<int>(wrap(position, length)); }

void SetStartPositions(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y,
                       int spriteOffset, int tableOffset)
{
    // 64-bit sums: any offsets, no overflow before the wrap
    const long long a = x.source == RangeSource ? x.from : 0;
    const long long b = a + tableOffset;
    for (int k = 0; k < AnimationSquares; ++k) {
        const long long step = static_cast<long long>(k) * spriteOffset;
        if (x.source != NoSource)
            state.posX[k] = startPosition(a + step, tables, x.source);
        if (y.source != NoSource)
            state.posY[k] = startPosition(b + step, tables, y.source);
    }
}

void KeepPositionsInTables(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y)
{
    for (const auto& [positions, axis] : {std::pair{&state.posX, &x}, std::pair{&state.posY, &y}})
        if (isTable(axis->source))
            for (int& position : *positions)
                position = WrapIndex(position, tables[axis->source].length);
}

SquarePlacement AnimationTick(AnimationState& state, const ValueTables& tables, const AxisSource& x, const AxisSource& y)
{
    SquarePlacement placement;
    if (x.source != NoSource) {
        tickAxis(state.posX, placement.left, tables, x, ScreenLeft);
        placement.placedX = true;
    }
    if (y.source != NoSource) {
        tickAxis(state.posY, placement.top, tables, y, ScreenTop);
        placement.placedY = true;
    }
    return placement;
}

}  // namespace zorp
