#include "export/RasterSchedule.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <optional>

namespace zorp {
namespace {

constexpr uint16_t SpriteMsb = 0xD010, SpritesOn = 0xD015, Multicolour = 0xD01C, RasterLine = 0xD012;
constexpr uint16_t Control = 0xD011;
constexpr int ControlValue = 0x18 | ScheduleYScroll;  // 25 rows, screen on; bit 7 = bit 8 of the raster line
constexpr long Span = 2 * FrameCycles;               // the frame and the next one, whose start the first interrupt sets up

bool badLine(int line) { return line >= 0x30 && line <= 0xF7 && (line & 7) == ScheduleYScroll; }

// The cycles of two frames left to the processor, one bit a cycle, with the count of them before each word of
// 64, so that the n-th free cycle from any cycle on is found without a list of them all: the bus is worked out
// afresh for every export, and a list of 39,312 cycles would cost more than the rest of the schedule.
class FreeCycles {
public:
    static constexpr size_t Words = (Span + 63) / 64;

    // `taken`: a bit for every cycle the processor does not get.
    explicit FreeCycles(const std::array<uint64_t, Words>& taken)
    {
        int32_t count = 0;
        for (size_t w = 0; w < Words; ++w) {
            const long first = static_cast<long>(w) * 64;
            const uint64_t inSpan = Span - first >= 64 ? ~uint64_t{0} : (uint64_t{1} << (Span - first)) - 1;
            free_[w] = ~taken[w] & inSpan;
            before_[w] = count;
            count += static_cast<int32_t>(std::popcount(free_[w]));
            if (free_[w] != 0)
                last_ = static_cast<int32_t>(first + 63 - std::countl_zero(free_[w]));
        }
        before_[Words] = count;
    }

    // The frame cycle in which the processor runs its `cpu`-th cycle (from 0) counted from cycle `from`; past the
    // two frames, every cycle counts.
    long cycleOf(long from, long cpu) const
    {
        const long at = freeBefore(from) + cpu;
        if (at >= before_[Words])
            return last_ + (at - before_[Words] + 1);
        const size_t w = static_cast<size_t>(std::upper_bound(before_.begin(), before_.end(), at) - before_.begin()) - 1;
        uint64_t bits = free_[w];
        for (long skip = at - before_[w]; skip > 0; --skip)
            bits &= bits - 1;
        return static_cast<long>(w) * 64 + std::countr_zero(bits);
    }

private:
    long freeBefore(long cycle) const
    {
        if (cycle <= 0)
            return 0;
        if (cycle >= Span)
            return before_[Words];
        const size_t w = static_cast<size_t>(cycle / 64);
        return before_[w] + std::popcount(free_[w] & ((uint64_t{1} << (cycle % 64)) - 1));
    }

    std::array<uint64_t, Words> free_{};
    std::array<int32_t, Words + 1> before_{};
    int32_t last_ = 0;
};

// The cycles of two frames that the VIC keeps from the processor, at least (its own fetches) and at most (with
// the 3 cycles of bus takeover before them), as the cycles left to the processor.
class Bus {
public:
    explicit Bus(const std::vector<ScheduledSprite>& shown, const std::vector<int>& hardware)
        : Bus(mostTaken(shown, hardware))
    {
    }

    // The frame cycle in which the processor runs its `cpu`-th cycle (from 0) counted from cycle `from`.
    // The interrupt's own 3 pushes in a row may take 2 cycles more: the earliest is 2 cycles sooner still.
    long earliest(long from, long cpu) const { return least_.cycleOf(from, cpu) - 2; }
    long latest(long from, long cpu) const { return most_.cycleOf(from, cpu); }

private:
    using Cycles = std::array<uint64_t, FreeCycles::Words>;

    static Cycles mostTaken(const std::vector<ScheduledSprite>& shown, const std::vector<int>& hardware)
    {
        Cycles stolen{};
        auto take = [&stolen](long from, long to) {
            for (long c = std::max(0L, from); c <= to && c < Span; ++c)
                stolen[static_cast<size_t>(c / 64)] |= uint64_t{1} << (c % 64);
        };
        for (long frame = 0; frame < Span; frame += FrameCycles) {
            for (int line = 0; line < FrameLines; ++line)
                if (badLine(line))
                    take(frame + line * LineCycles + 11, frame + line * LineCycles + 53);
            for (size_t i = 0; i < shown.size(); ++i)
                for (int row = 0; row < 21; ++row) {
                    const long fetch = frame + (shown[i].y + row) * long{LineCycles} + 57 + 2 * hardware[i];
                    take(fetch - 3, fetch + 1);
                }
        }
        return stolen;
    }

    // at least: the processor halts at its first read once the VIC asks for the bus; the replayed code and the
    // KERNAL's entry never write twice in a row, so of each stretch of stolen cycles it may use the first
    static Cycles leastTaken(const Cycles& most)
    {
        Cycles least{};
        for (size_t w = 0; w < most.size(); ++w)
            least[w] = most[w] & ((most[w] << 1) | (w > 0 ? most[w - 1] >> 63 : 0));
        return least;
    }

    explicit Bus(const Cycles& most) : least_(leastTaken(most)), most_(most) {}

    FreeCycles least_, most_;
};

// A register change one sprite needs and its window.
struct Change {
    uint16_t address = 0;
    int bit = -1;        // for $D010 and $D01C: the hardware sprite's bit; -1: the whole byte is `value`
    uint8_t value = 0;
    long from = 0, until = 0;
    int sprite = 0;
    int top = 0;         // the sprite's first shown line, for the messages
};

struct Registers {
    std::array<uint8_t, 0x2F> vic{};
    std::array<uint8_t, 8> pointers{};
};

// An interrupt being built: its start and the processor cycles used since then, with the latest and the earliest
// entry (and the handler) included.
struct Builder {
    ScheduledInterrupt interrupt;
    long start = 0;
    long cpu = 0;
    long cpuEarly = 0;
    int a = -1;  // the accumulator's value, -1 when not known
};

long interruptStart(int line) { return long{line} * LineCycles + (line == 0 ? 1 : 0); }

std::string numberList(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string text = numbers.size() == 1 ? "sprite " : "sprites ";
    for (size_t i = 0; i < numbers.size(); ++i)
        text += (i ? ", " : "") + std::to_string(numbers[i]);
    return text;
}

class Scheduler {
public:
    Scheduler(const std::vector<ScheduledSprite>& shown, const std::vector<int>& hardware, uint16_t pointerBase,
              const Bus& bus, int maxDelay)
        : shown_(shown), hardware_(hardware), pointerBase_(pointerBase), bus_(bus), maxDelay_(maxDelay)
    {
    }

    RasterSchedule run(uint8_t multi0, uint8_t multi1)
    {
        RasterSchedule schedule;
        buildChanges();
        frameStart_.vic[0x25] = frameEnd_.vic[0x25] = multi0;
        frameStart_.vic[0x26] = frameEnd_.vic[0x26] = multi1;
        // the frame's last interrupt: below every sprite's last line, and after the others have ended
        int keyboardLine = 251;
        for (const ScheduledSprite& s : shown_)
            keyboardLine = std::max(keyboardLine, s.y + 22);
        std::vector<ScheduledInterrupt> frame;
        for (;;) {
            failures_.clear();
            frame.clear();
            Registers state = frameEnd_;
            keyboardInterrupt(keyboardLine, state);
            state = frameStart_;
            const long lastEnd = frameInterrupts(frame, state, std::max(0L, keyboardEnd_ - FrameCycles), keyboardLine);
            if (lastEnd <= interruptStart(keyboardLine))
                break;
            if (keyboardLine == FrameLines - 1) {
                schedule.refusal = "the raster interrupts do not fit in one frame";
                return schedule;
            }
            keyboardLine = std::min(FrameLines - 1, static_cast<int>((lastEnd + LineCycles - 1) / LineCycles));
        }
        const int firstLine = frame.empty() ? keyboardLine : frame.front().line;
        closeKeyboard(firstLine, keyboardLine);
        if (!frame.empty() && keyboardEnd_ - FrameCycles > interruptStart(firstLine))
            failures_.push_back({RasterLine, -1, 0, 0, 0, -1, firstLine});
        if (!failures_.empty()) {
            int line = FrameLines;
            for (const Change& c : failures_)
                line = std::min(line, c.top);
            std::vector<int> numbers;
            for (const Change& c : failures_)
                if (c.top == line && c.sprite >= 0)
                    numbers.push_back(c.sprite);
            schedule.refusal = (numbers.empty() ? std::string("the keyboard scan") : numberList(numbers)) +
                               ": not set up in time for line " + std::to_string(line);
            return schedule;
        }
        schedule.interrupts = frame;
        schedule.interrupts.push_back(keyboard_.interrupt);
        // every register as the frame begins, then the first line
        for (int r = 0; r < 0x2F; ++r)
            if (r <= 0x10 || r == 0x15 || r == 0x1C || (r >= 0x25 && r <= 0x2E))
                schedule.start.push_back({static_cast<uint16_t>(0xD000 + r), frameStart_.vic[static_cast<size_t>(r)]});
        for (int h = 0; h < 8; ++h)
            schedule.start.push_back(
                {static_cast<uint16_t>(pointerBase_ + h), frameStart_.pointers[static_cast<size_t>(h)]});
        schedule.start.push_back({RasterLine, static_cast<uint8_t>(firstLine & 0xFF)});
        schedule.start.push_back({Control, static_cast<uint8_t>(ControlValue | (firstLine >= 256 ? 0x80 : 0))});
        schedule.firstLine = firstLine;
        return schedule;
    }

private:
    // What every hardware sprite's sprites need, each from the one it showed before (the first from the frame's
    // last); the registers as the frame begins and ends.
    void buildChanges()
    {
        for (int h = 0; h < 8; ++h) {
            std::vector<size_t> uses;
            for (size_t i = 0; i < shown_.size(); ++i)
                if (hardware_[i] == h)
                    uses.push_back(i);
            if (uses.empty())
                continue;
            set(frameStart_, h, shown_[uses.front()]);
            set(frameEnd_, h, shown_[uses.back()]);
            for (size_t k = 0; k < uses.size(); ++k) {
                const ScheduledSprite& now = shown_[uses[k]];
                const bool wraps = k == 0;
                const ScheduledSprite& before = shown_[uses[wraps ? uses.size() - 1 : k - 1]];
                const long until = now.y * long{LineCycles} + 53 + (wraps ? FrameCycles : 0);
                const long free = (before.y + 22) * long{LineCycles};
                const long dmaOn = (before.y + 1) * long{LineCycles};
                const long fetched = (before.y + 20) * long{LineCycles} + 59 + 2 * h;  // its last data fetch
                std::vector<Change>& into = wraps ? firstChanges_ : changes_;
                auto need = [&](uint16_t address, int bit, int value, int old, long from) {
                    if (value != old)
                        into.push_back({address, bit, static_cast<uint8_t>(value), from, until, now.number, now.y + 1});
                };
                need(static_cast<uint16_t>(0xD001 + 2 * h), -1, now.y, before.y, dmaOn);
                need(static_cast<uint16_t>(pointerBase_ + h), -1, now.pointer, before.pointer, fetched);
                need(static_cast<uint16_t>(0xD000 + 2 * h), -1, now.x & 0xFF, before.x & 0xFF, free);
                need(SpriteMsb, h, now.x >> 8, before.x >> 8, free);
                need(static_cast<uint16_t>(0xD027 + h), -1, now.colour, before.colour, free);
                need(Multicolour, h, now.multi, before.multi, free);
            }
        }
    }

    static void set(Registers& r, int h, const ScheduledSprite& s)
    {
        r.vic[static_cast<size_t>(2 * h)] = static_cast<uint8_t>(s.x & 0xFF);
        r.vic[static_cast<size_t>(2 * h + 1)] = static_cast<uint8_t>(s.y);
        auto bit = [&](uint16_t address, bool on) {
            uint8_t& v = r.vic[address - 0xD000u];
            v = static_cast<uint8_t>(on ? v | (1 << h) : v & ~(1 << h));
        };
        bit(SpriteMsb, s.x >> 8);
        bit(Multicolour, s.multi);
        bit(SpritesOn, true);
        r.vic[static_cast<size_t>(0x27 + h)] = static_cast<uint8_t>(s.colour);
        r.pointers[static_cast<size_t>(h)] = static_cast<uint8_t>(s.pointer);
    }

    uint8_t& cell(Registers& r, uint16_t address) const
    {
        if (address >= pointerBase_ && address < pointerBase_ + 8)
            return r.pointers[address - pointerBase_];
        return r.vic[address - 0xD000u];
    }

    Builder open(int line) const
    {
        Builder b;
        b.interrupt.line = line;
        b.start = std::max(interruptStart(line), busyUntil_);
        b.cpu = IrqEntryLatest + HandlerCycles;
        b.cpuEarly = IrqEntryEarliest + HandlerCycles;
        return b;
    }

    // The earliest and latest cycle the next write lands in (LDA # first unless A holds the value).
    std::pair<long, long> landing(const Builder& b, bool load) const
    {
        const int before = (load ? 2 : 0) + 3;
        return {bus_.earliest(b.start, b.cpuEarly + before), bus_.latest(b.start, b.cpu + before)};
    }

    // Writes the change (with every other released change of the same register), checking its window.
    void write(Builder& b, Registers& state, std::vector<Change>& pending, size_t index)
    {
        const Change change = pending[index];
        uint8_t& value = cell(state, change.address);
        std::vector<size_t> merged{index};
        if (change.bit >= 0) {
            const long at = landing(b, false).first;
            for (size_t k = 0; k < pending.size(); ++k)
                if (k != index && pending[k].address == change.address && pending[k].from <= at &&
                    std::none_of(merged.begin(), merged.end(),
                                 [&](size_t m) { return pending[m].bit == pending[k].bit; }))
                    merged.push_back(k);
        }
        uint8_t next = change.bit < 0 ? change.value : value;
        for (size_t m : merged)
            if (pending[m].bit >= 0)
                next = static_cast<uint8_t>(pending[m].value ? next | (1 << pending[m].bit)
                                                             : next & ~(1 << pending[m].bit));
        const bool load = b.a != next;
        const auto [early, late] = landing(b, load);
        for (size_t m : merged)
            if (early < pending[m].from || late > pending[m].until)
                failures_.push_back(pending[m]);
        ScheduleStep step;
        step.write = {change.address, next, early, late, change.from, change.until, change.sprite};
        b.interrupt.steps.push_back(step);
        b.cpu += (load ? 2 : 0) + 4;
        b.cpuEarly += (load ? 2 : 0) + 4;
        b.a = next;
        value = next;
        std::sort(merged.rbegin(), merged.rend());
        for (size_t m : merged)
            pending.erase(pending.begin() + static_cast<long>(m));
    }

    // Ends the interrupt asking for `nextLine`; returns the cycle the processor is back in the main program.
    long close(Builder& b, int nextLine, bool keyboard)
    {
        const bool controlToo = (nextLine >= 256) != highLine_;
        const bool load = b.a != (nextLine & 0xFF);
        requestLanding_ = bus_.latest(b.start, b.cpu + (load ? 5 : 3));
        ScheduleStep step;
        step.write = {RasterLine, static_cast<uint8_t>(nextLine & 0xFF), 0, requestLanding_, 0, 0, -1};
        b.interrupt.steps.push_back(step);
        b.cpu += load ? 6 : 4;
        if (controlToo) {
            step.write = {Control, static_cast<uint8_t>(ControlValue | (nextLine >= 256 ? 0x80 : 0)), 0, 0, 0, 0, -1};
            b.interrupt.steps.push_back(step);
            b.cpu += 6;
        }
        b.cpu += 6 + 6 + 3;  // the next entry, JMP
        highLine_ = nextLine >= 256;
        b.interrupt.keyboard = keyboard;
        return bus_.latest(b.start, b.cpu + (keyboard ? 0 : IrqReturnCycles)) + (keyboard ? KernalIrqCycles : 0);
    }

    // The line from `line` on to fire at for a first write that may land from cycle `from` on: the last one whose
    // interrupt lands it no later (the code then waits for `from`, losing only the jitter instead of the entry),
    // unless the processor is busy until later or the request for it lands too late.
    int fireLine(int line, long busy, long from) const
    {
        auto feasible = [&](int l) { return interruptStart(l) >= busy && interruptStart(l) > requestLanding_; };
        auto early = [&](int l) { return bus_.earliest(interruptStart(l), IrqEntryEarliest + HandlerCycles + 5); };
        for (;; ++line) {
            if (!feasible(line))
                continue;
            if (early(line + 1) > from || line >= FrameLines)
                return line;
        }
    }

    // The frame's last interrupt: every hardware sprite's changes for its first sprite of the next frame. Its
    // end is reckoned with the longest ending.
    void keyboardInterrupt(int line, Registers& state)
    {
        busyUntil_ = 0;
        keyboard_ = open(line);
        std::vector<Change> pending = firstChanges_;
        std::stable_sort(pending.begin(), pending.end(),
                         [](const Change& x, const Change& y) { return x.until < y.until; });
        while (!pending.empty())
            write(keyboard_, state, pending, 0);
        keyboardEnd_ = bus_.latest(keyboard_.start, keyboard_.cpu + 6 + 6 + 6 + 6 + 3) + KernalIrqCycles;
    }

    void closeKeyboard(int firstLine, int keyboardLine)
    {
        highLine_ = keyboardLine >= 256;
        requestLanding_ = -1;
        close(keyboard_, firstLine, true);
    }

    // The interrupts from the frame's start up to the keyboard one; returns the cycle the last one has ended.
    long frameInterrupts(std::vector<ScheduledInterrupt>& out, Registers& state, long busy, int keyboardLine)
    {
        std::vector<Change> pending = changes_;
        busyUntil_ = busy;
        requestLanding_ = -1;
        std::optional<Builder> b;
        long end = busy;
        while (!pending.empty()) {
            long from = pending.front().from;
            for (const Change& c : pending)
                from = std::min(from, c.from);
            if (!b) {
                b = open(fireLine(0, busyUntil_, from));
                highLine_ = b->interrupt.line >= 256;  // as the keyboard interrupt asks for it
            }
            // the released change due first
            const long at = landing(*b, false).first;
            std::optional<size_t> due;
            for (size_t k = 0; k < pending.size(); ++k)
                if (pending[k].from <= at && (!due || pending[k].until < pending[*due].until))
                    due = k;
            if (due) {
                write(*b, state, pending, *due);
                continue;
            }
            if (from - at <= maxDelay_) {
                ScheduleStep step;
                step.kind = ScheduleStep::Delay;
                step.cycles = static_cast<int>(std::max(2L, from - at));
                b->cpu += step.cycles;
                b->cpuEarly += step.cycles;
                b->interrupt.steps.push_back(step);
                continue;
            }
            // end this one and ask for the line of the next
            requestLanding_ = bus_.latest(b->start, b->cpu + 5);
            end = bus_.latest(b->start, b->cpu + 6 + 6 + 6 + 6 + 3 + IrqReturnCycles);
            const int next = fireLine(static_cast<int>(b->start / LineCycles) + 1, end, from);
            end = close(*b, next, false);
            busyUntil_ = end;
            out.push_back(b->interrupt);
            b = open(next);
        }
        if (b) {
            end = close(*b, keyboardLine, false);
            out.push_back(b->interrupt);
            if (out.back().line >= FrameLines)
                end = FrameCycles;
        }
        return end;
    }

    const std::vector<ScheduledSprite>& shown_;
    const std::vector<int>& hardware_;
    uint16_t pointerBase_;
    const Bus& bus_;
    int maxDelay_;  // a longer wait ends the interrupt: a new one starts with only its jitter
    Registers frameStart_, frameEnd_;
    std::vector<Change> changes_, firstChanges_;
    std::vector<Change> failures_;
    long busyUntil_ = 0;
    long requestLanding_ = -1;
    long keyboardEnd_ = 0;
    bool highLine_ = false;
    Builder keyboard_;
};

}  // namespace

RasterSchedule ScheduleSprites(const std::vector<ScheduledSprite>& sprites, uint16_t pointerBase)
{
    RasterSchedule schedule;
    std::vector<size_t> order;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].y >= FirstVisibleY && sprites[i].y <= LastVisibleY)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sprites[a].y != sprites[b].y ? sprites[a].y < sprites[b].y : a > b;
    });
    schedule.hardware.assign(sprites.size(), -1);
    std::vector<ScheduledSprite> shown;
    std::vector<int> hardware;
    for (size_t j = 0; j < order.size(); ++j) {
        shown.push_back(sprites[order[j]]);
        hardware.push_back(static_cast<int>(j % 8));
        schedule.hardware[order[j]] = static_cast<int>(j % 8);
    }
    // no more than 8 on a line: the 9th sprite on from one whose lines it shares cannot be shown
    for (size_t j = 8; j < shown.size(); ++j) {
        if (shown[j].y - shown[j - 8].y > 20)
            continue;
        const int line = shown[j].y + 1;
        std::vector<int> all;
        for (size_t k = 0; k < shown.size(); ++k)
            if (shown[k].y < line && shown[k].y + 21 >= line)
                all.push_back(shown[k].number);
        const std::vector<int> excess(all.begin() + 8, all.end());
        schedule.refusal = numberList(excess) + ": " + std::to_string(all.size()) + " sprites cross line " +
                           std::to_string(line);
        return schedule;
    }

    // the multicolours: those of the first Multi sprite of the list
    uint8_t multi0 = 0, multi1 = 0;
    const auto multi = std::find_if(sprites.begin(), sprites.end(), [](const ScheduledSprite& s) { return s.multi; });
    if (multi != sprites.end()) {
        multi0 = static_cast<uint8_t>(multi->multicolour0);
        multi1 = static_cast<uint8_t>(multi->multicolour1);
    }
    // a wait inside an interrupt lets the uncertainty of the landings grow with the bus's stolen cycles, a new
    // interrupt costs its entry: the first limit that gives a schedule
    const Bus bus(shown, hardware);
    RasterSchedule timed;
    for (const int maxDelay : {2 * LineCycles, 2 * LineCycles - 20, 2 * LineCycles + 20, LineCycles, 3 * LineCycles}) {
        timed = Scheduler(shown, hardware, pointerBase, bus, maxDelay).run(multi0, multi1);
        if (timed.refusal.empty())
            break;
    }
    if (!timed.refusal.empty())
        timed = Scheduler(shown, hardware, pointerBase, bus, 2 * LineCycles).run(multi0, multi1);
    timed.hardware = schedule.hardware;
    return timed;
}

std::vector<uint8_t> AssembleSchedule(const RasterSchedule& schedule, uint16_t address, uint8_t nextVector,
                                      std::vector<uint16_t>& entries)
{
    std::vector<uint8_t> code;
    int a = -1;  // the accumulator's value, -1 when not known
    auto store = [&](uint16_t target, uint8_t value) {
        if (a != value) {
            code.insert(code.end(), {0xA9, value});
            a = value;
        }
        code.insert(code.end(), {0x8D, static_cast<uint8_t>(target & 0xFF), static_cast<uint8_t>(target >> 8)});
    };
    // first pass for the entries' addresses, second with them
    for (int pass = 0; pass < 2; ++pass) {
        code.clear();
        a = -1;
        for (const ScheduledWrite& w : schedule.start)
            store(w.address, w.value);
        const uint16_t first = entries.empty() ? 0 : entries[0];
        code.insert(code.end(), {0xA9, static_cast<uint8_t>(first & 0xFF), 0x85, nextVector});
        code.insert(code.end(), {0xA9, static_cast<uint8_t>(first >> 8), 0x85, static_cast<uint8_t>(nextVector + 1)});
        code.push_back(0x60);  // RTS
        std::vector<uint16_t> found;
        for (size_t i = 0; i < schedule.interrupts.size(); ++i) {
            const ScheduledInterrupt& irq = schedule.interrupts[i];
            found.push_back(static_cast<uint16_t>(address + code.size()));
            a = -1;
            for (const ScheduleStep& step : irq.steps) {
                if (step.kind == ScheduleStep::Delay) {
                    int cycles = step.cycles;
                    if (cycles % 2) {
                        code.insert(code.end(), {0x24, nextVector});  // BIT zp: 3 cycles
                        cycles -= 3;
                    }
                    code.insert(code.end(), static_cast<size_t>(cycles / 2), 0xEA);  // NOP: 2 cycles
                    continue;
                }
                store(step.write.address, step.write.value);
            }
            const uint16_t next = entries.size() == schedule.interrupts.size()
                                      ? entries[(i + 1) % entries.size()]
                                      : 0;
            code.insert(code.end(), {0xA9, static_cast<uint8_t>(next & 0xFF), 0x8D, nextVector, 0x00});
            code.insert(code.end(), {0xA9, static_cast<uint8_t>(next >> 8), 0x8D, static_cast<uint8_t>(nextVector + 1), 0x00});
            const uint16_t exit = irq.keyboard ? 0xEA31 : 0xEA81;
            code.insert(code.end(), {0x4C, static_cast<uint8_t>(exit & 0xFF), static_cast<uint8_t>(exit >> 8)});
        }
        entries = found;
    }
    return code;
}

}  // namespace zorp
