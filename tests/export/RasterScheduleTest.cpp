#include "export/RasterSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zorp {
namespace {

constexpr uint16_t Pointers = 0x43F8;

// Rows of `across` sprites with tops `down` lines apart from Y register `top`, 24 pixels apart; colours, modes
// and pointers all differ from one sprite to the next, and every second row is shifted right by `shift`.
std::vector<ScheduledSprite> rows(int across, int count, int down, int top = 50, int shift = 0)
{
    std::vector<ScheduledSprite> sprites;
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < across; ++c) {
            const int n = static_cast<int>(sprites.size());
            sprites.push_back({n + 1, 24 + 24 * c + (r % 2) * shift + (c == 7 ? 100 : 0), top + down * r, 1 + n % 15,
                               n % 3 == 1, n, 5, 7});
        }
    return sprites;
}

// A plain check of the result, on the raster as the writes land: each shown sprite's registers hold its values
// when the VIC compares its Y (cycle 55 of its Y line) at the latest landing of every write, and no write that
// changes one of them can land until the end of its last line (Y: the VIC no longer compares it; the pointer:
// until its last data fetch, in line Y + 20).
std::vector<std::string> faults(const std::vector<ScheduledSprite>& sprites, const RasterSchedule& schedule)
{
    std::vector<std::string> found;
    struct Landed {
        uint16_t address;
        uint8_t value;
        long earliest, latest;
    };
    std::vector<Landed> writes;  // two frames: the frame's own interrupts, then (past its end) the last one's
    for (const ScheduledInterrupt& irq : schedule.interrupts)
        for (const ScheduleStep& step : irq.steps)
            if (step.kind == ScheduleStep::Write && step.write.address != 0xD012 && step.write.address != 0xD011)
                writes.push_back({step.write.address, step.write.value, step.write.earliest, step.write.latest});
    std::map<uint16_t, uint8_t> start;
    for (const ScheduledWrite& w : schedule.start)
        start[w.address] = w.value;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int h = schedule.hardware[i];
        if (h < 0)
            continue;
        const ScheduledSprite& s = sprites[i];
        const long compare = s.y * long{LineCycles} + 54, last = (s.y + 22) * long{LineCycles} - 1;
        const std::vector<std::pair<uint16_t, int>> wanted = {
            {static_cast<uint16_t>(0xD000 + 2 * h), -1}, {static_cast<uint16_t>(0xD001 + 2 * h), -1},
            {0xD010, h}, {0xD01C, h}, {0xD015, h}, {static_cast<uint16_t>(0xD027 + h), -1},
            {static_cast<uint16_t>(Pointers + h), -1}};
        auto expected = [&](uint16_t address, int bit) {
            const int value = address == 0xD000 + 2 * h ? s.x & 0xFF
                              : address == 0xD001 + 2 * h ? s.y
                              : address == 0xD010 ? s.x >> 8
                              : address == 0xD01C ? s.multi
                              : address == 0xD015 ? 1
                              : address == 0xD027 + h ? s.colour
                                                      : s.pointer;
            return bit < 0 ? value : value & 1;
        };
        for (const auto& [address, bit] : wanted) {
            const auto of = [&](uint8_t v) { return bit < 0 ? v : (v >> bit) & 1; };
            // the value the register holds at the compare: the last write landed by then, from this frame or,
            // before any, the previous one's
            int value = of(start[address]);
            long lastAt = -1;
            for (const Landed& w : writes)
                if (w.address == address) {
                    const long at = w.latest >= FrameCycles ? w.latest - FrameCycles : w.latest;
                    if (at < compare && at > lastAt) {
                        lastAt = at;
                        value = of(w.value);
                    }
                }
            if (lastAt < 0)  // none this frame: as the previous frame left it
                for (const Landed& w : writes)
                    if (w.address == address && w.latest < FrameCycles)
                        value = of(w.value);
            if (value != expected(address, bit))
                found.push_back("sprite " + std::to_string(s.number) + ": $" + std::to_string(address) +
                                " is not set at its Y line " + std::to_string(s.y));
            if (address == 0xD001 + 2 * h)
                continue;
            const long until = address == Pointers + h ? (s.y + 20) * long{LineCycles} + 58 + 2 * h : last;
            for (const Landed& w : writes) {
                const long at = w.earliest >= FrameCycles ? w.earliest - FrameCycles : w.earliest;
                if (w.address == address && at >= compare && at <= until && of(w.value) != expected(address, bit))
                    found.push_back("sprite " + std::to_string(s.number) + ": $" + std::to_string(address) +
                                    " changes at line " + std::to_string(at / LineCycles) + " while shown");
            }
        }
    }
    return found;
}

TEST(RasterSchedule, EveryWriteLandsBeforeItsSpritesTopLine)
{
    struct Row {
        const char* name;
        std::vector<ScheduledSprite> sprites;
    };
    const std::vector<Row> table = {
        {"one sprite", rows(1, 1, 0)},
        {"8 on one line", rows(8, 1, 0)},
        {"7 on one line", rows(7, 1, 0)},
        {"rows of 7 on one line, 24 apart", rows(7, 8, 24)},
        {"8 rows of 8, 24 apart (64 sprites)", rows(8, 8, 24)},
        {"8 rows of 8, 24 apart, every second row shifted", rows(8, 8, 24, 53, 12)},
        {"4 wide, touching rows, to the bottom", rows(4, 9, 21, 50)},
        {"6 wide, 35 apart", rows(6, 5, 35, 52)},
        {"2 wide, touching, from the top border", rows(2, 11, 21, 30)},
        {"below the screen: left out", rows(3, 2, 21, 240)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const RasterSchedule schedule = ScheduleSprites(row.sprites, Pointers);
        ASSERT_EQ(schedule.refusal, "");
        for (const std::string& fault : faults(row.sprites, schedule))
            ADD_FAILURE() << fault;
        for (const ScheduledInterrupt& irq : schedule.interrupts)
            for (const ScheduleStep& step : irq.steps)
                if (step.kind == ScheduleStep::Write && step.write.sprite >= 0) {
                    EXPECT_GE(step.write.earliest, step.write.from);
                    EXPECT_LE(step.write.latest, step.write.until);
                }
    }
}

TEST(RasterSchedule, RefusesWhatTheVicCannotShowNamingTheSprites)
{
    struct Row {
        const char* name;
        std::vector<ScheduledSprite> sprites;
        std::string refusal;
    };
    std::vector<ScheduledSprite> nine = rows(9, 1, 0, 70);
    std::vector<ScheduledSprite> eleven = rows(8, 2, 10, 70);
    eleven.resize(11);
    const std::vector<Row> table = {
        {"9 on one line: the left one of the list is the 9th", nine, "sprite 1: 9 sprites cross line 71"},
        {"8 and 3 overlapping", eleven, "sprites 9, 10, 11: 11 sprites cross line 81"},
        {"rows of 8 touching", rows(8, 3, 21), "sprites 9, 10, 11, 12, 13, 14, 15, 16: not set up in time for line 72"},
        {"rows of 8, 22 apart", rows(8, 3, 22), "sprites 9, 10: not set up in time for line 73"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScheduleSprites(row.sprites, Pointers).refusal, row.refusal);
    }
}

}  // namespace
}  // namespace zorp
