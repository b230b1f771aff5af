// The object displayer's raster schedule: which register writes each raster interrupt makes, worked out at export
// time against the raster of a PAL C64, so that the C64 only replays them.
//
// The sprites are taken top to bottom (equal tops: the later one of the list first); the j-th shown one uses
// hardware sprite j mod 8, which is the one whose last sprite ended first, so every hardware sprite is reused as
// late as the order allows. Each sprite's registers (X and its ninth bit, Y, colour, multicolour bit, pointer)
// are written only where they differ from what its hardware sprite showed before, each inside its window:
// - all of them after the hardware sprite's previous sprite has shown its last line (Y already once that one's
//   display has begun: the VIC compares Y only while the sprite's DMA is off), and
// - all of them before cycle 55 of the sprite's Y line, where the VIC compares Y and starts its DMA.
// The frame's first interrupt comes after the lowest sprite's last line: it sets every hardware sprite up for its
// first sprite of the next frame and lets the KERNAL scan the keyboard.
//
// The cycles: 63 a line, 312 lines; a bad line (lines $30..$F7 whose low three bits equal YSCROLL, 3) takes
// cycles 12..54 from the processor (40 fetches and 3 of bus takeover), each shown sprite takes 2 cycles a line
// for its pointer and its 3 data bytes and the 3 before them in which the VIC takes the bus. An interrupt reaches
// the replayed code 36 to 43 processor cycles after its line begins (7 for the interrupt, 29 for the KERNAL's
// entry through $0314, up to 7 to end the instruction under way), then 11 more in the displayer's handler. A write
// is checked in both extremes: at its earliest (no jitter, only the VIC's own fetch cycles stolen) it must not
// come before its window, at its latest (full jitter, every takeover cycle stolen) not after it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr int LineCycles = 63;
constexpr int FrameLines = 312;
constexpr long FrameCycles = long{LineCycles} * FrameLines;
constexpr int ScheduleYScroll = 3;
constexpr int IrqEntryEarliest = 36;      // processor cycles from the line's start to the displayer's handler
constexpr int IrqEntryLatest = 43;
constexpr int HandlerCycles = 11;         // ASL $D019, JMP (Next): then the replayed code runs
constexpr int IrqReturnCycles = 22;       // $EA81: PLA TAY PLA TAX PLA RTI
constexpr long KernalIrqCycles = 3000;    // $EA31: clock and keyboard scan, then $EA81 (generous)
constexpr int FirstVisibleY = 30;         // a sprite with Y below this shows only in the top border
constexpr int LastVisibleY = 249;         // one with Y above this only in the bottom border

// One sprite as the VIC shows it.
struct ScheduledSprite {
    int number = 0;    // the object's sprite, as the messages name it
    int x = 0;         // X register value, 9 bits
    int y = 0;         // Y register value
    int colour = 0;
    bool multi = false;
    int pointer = 0;
    int multicolour0 = 0;  // $D025 and $D026 as this sprite wants them (the first Multi sprite's are shown)
    int multicolour1 = 0;
};

// One register write of the schedule and when it lands, in cycles of the frame (from line 0, cycle 1); a write of
// the frame's first interrupt may land past the frame's end, before the next frame's sprites.
struct ScheduledWrite {
    uint16_t address = 0;  // $D000.. or a sprite pointer (screen + $3F8 + hardware sprite)
    uint8_t value = 0;
    long earliest = 0;
    long latest = 0;
    long from = 0;         // its window
    long until = 0;
    int sprite = -1;       // the object's sprite it is for (-1 for the raster line and the like)
};

// One step of an interrupt's replayed code.
struct ScheduleStep {
    enum Kind { Write, Delay } kind = Write;
    ScheduledWrite write;  // Write
    int cycles = 0;        // Delay: processor cycles
};

struct ScheduledInterrupt {
    int line = 0;                    // 0..311
    std::vector<ScheduleStep> steps;  // ending with the next line's request
    bool keyboard = false;           // ends through the KERNAL's $EA31 (keyboard scan), else $EA81
};

struct RasterSchedule {
    std::vector<ScheduledWrite> start;          // before the interrupt goes on: every register as the frame begins
    std::vector<ScheduledInterrupt> interrupts;  // in raster order; the last one is the frame's keyboard one
    int firstLine = 0;                         // the line the set-up asks for first
    std::string refusal;                       // why the sprites cannot be shown ("" when they can)
    std::vector<int> hardware;                 // per shown sprite (in the given order): its hardware sprite, or -1
};

// The schedule of `sprites` (any order) with the sprite pointers at `pointerBase` + hardware sprite. Sprites wholly
// in the top or bottom border (Y outside FirstVisibleY..LastVisibleY) are left out: the VIC would show nothing
// of them.
RasterSchedule ScheduleSprites(const std::vector<ScheduledSprite>& sprites, uint16_t pointerBase);

// The 6502 code of the schedule, to lie at `address`: first the start writes (ending with RTS), then each
// interrupt's code (LDA #/STA writes, delays, the next line and the next entry into `nextVector`, a zero-page
// word, then JMP $EA31 or $EA81). `entries` gets each interrupt's address.
std::vector<uint8_t> AssembleSchedule(const RasterSchedule& schedule, uint16_t address, uint8_t nextVector,
                                      std::vector<uint16_t>& entries);

}  // namespace zorp
