// Runs the built displayer programs, each in front of a payload made by its exporter, under sim65 with the harness
// of this folder, and checks what they set up on the C64 against what the payload says.
#include "export/AnimationProgram.h"
#include "export/DisplayerImage.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/StoredObject.h"
#include "export/TableFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

#if defined(ZORP_C64_PROGRAMS) && defined(ZORP_C64_HARNESS)
const char* const ProgramsDir = ZORP_C64_PROGRAMS;
const char* const HarnessFile = ZORP_C64_HARNESS;
#else
const char* const ProgramsDir = nullptr;
const char* const HarnessFile = nullptr;
#endif

// VIC-II register offsets from $D000
constexpr int SpriteMsb = 0x10, SpritesOn = 0x15, Memory = 0x18, IrqOn = 0x1A, Multicolour = 0x1C;
constexpr int Border = 0x20, Background = 0x21, Multi0 = 0x25, Multi1 = 0x26, SpriteColour = 0x27;

struct Registers {
    Bytes vic;       // $D000..$D02E
    Bytes pointers;  // $07F8..$07FF
};

// One event of a timing run: a trapped store of the program (site = its address) or the handler's arrival at the
// KERNAL's $EA31/$EA81 (site = -1), with the processor's registers before it.
struct Event {
    int site = -1;
    int a = 0, x = 0, y = 0;
};

struct Interrupt {
    int line = 0;         // the raster line it came at
    int kernalCalls = 0;  // times it went on to the KERNAL's $EA31
    Registers after;
    std::vector<Event> events;  // in a logging run: the handler's events in order, its first instruction first
};

struct Frame {
    std::optional<Interrupt> cia;    // the CIA timer's interrupt, when it is on
    std::vector<Interrupt> raster;   // in raster order
};

struct HarnessRun {
    std::string output;
    std::map<std::string, std::map<std::string, Bytes>> states;  // "setup" / "exit" -> dump name -> bytes
    std::vector<Frame> frames;
    std::vector<int> printed;  // characters sent to CHROUT

    const Bytes& at(const std::string& state, const std::string& dump) { return states[state][dump]; }
};

Bytes fromHex(const std::string& hex)
{
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

HarnessRun parse(const std::string& output)
{
    HarnessRun run;
    run.output = output;
    std::map<std::string, Bytes>* dumps = nullptr;
    Registers* registers = nullptr;
    std::vector<Event> pending;  // events come before the line of the interrupt they belong to
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.ends_with(" cycles"))  // sim65 -c
            continue;
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "state") {
            std::string name;
            words >> name;
            dumps = &run.states[name];
            registers = nullptr;
        } else if (tag == "frame") {
            run.frames.emplace_back();
            dumps = nullptr;
        } else if (tag == "cia" && dumps == nullptr) {
            Interrupt& cia = run.frames.back().cia.emplace();
            words >> cia.kernalCalls;
            registers = &cia.after;
            cia.events = std::move(pending);
            pending.clear();
        } else if (tag == "irq") {
            Interrupt& irq = run.frames.back().raster.emplace_back();
            words >> irq.line >> irq.kernalCalls;
            registers = &irq.after;
            irq.events = std::move(pending);
            pending.clear();
        } else if (tag == "event") {
            std::string site;
            Event& event = pending.emplace_back();
            words >> site >> event.a >> event.x >> event.y;
            event.site = site == "end" ? -1 : std::stoi(site, nullptr, 16);
        } else if (tag == "chrout") {
            int c = 0;
            words >> c;
            run.printed.push_back(c);
        } else {
            std::string hex;
            words >> hex;
            if (dumps)
                (*dumps)[tag] = fromHex(hex);
            else if (registers && tag == "vic")
                registers->vic = fromHex(hex);
            else if (registers && tag == "pointers")
                registers->pointers = fromHex(hex);
        }
    }
    return run;
}

fs::path programFile(const Bytes& program)
{
    const fs::path file = fs::temp_directory_path() /
                          ("zorp-c64-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".prg");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                static_cast<std::streamsize>(program.size()));
    return file;
}

// Runs the harness commands (sim65 arguments after the harness), up to 16 at once; the outputs in order, or
// nullopt (with a failure) when one ended badly.
std::optional<std::vector<std::string>> runHarness(const std::vector<std::string>& arguments)
{
    std::vector<std::string> outputs;
    constexpr size_t AtOnce = 16;
    for (size_t first = 0; first < arguments.size(); first += AtOnce) {
        std::vector<FILE*> pipes;
        for (size_t i = first; i < std::min(arguments.size(), first + AtOnce); ++i) {
            const std::string command = std::string("sim65 -c -x 400000000 ") + HarnessFile + " " + arguments[i] +
                                        " 2>&1";
            pipes.push_back(::popen(command.c_str(), "r"));
        }
        bool failed = false;
        for (size_t i = 0; i < pipes.size(); ++i) {
            std::string output;
            if (!pipes[i]) {
                failed = true;
                continue;
            }
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipes[i])) > 0;)
                output.append(buffer, n);
            const int status = ::pclose(pipes[i]);
            if (status != 0) {
                ADD_FAILURE() << "the harness ended with status " << status << " for " << arguments[first + i]
                              << ":\n" << output.substr(0, 2000);
                failed = true;
            }
            outputs.push_back(std::move(output));
        }
        if (failed)
            return std::nullopt;
    }
    return outputs;
}

// Runs `program` (a C64 program file) in the harness; a key comes after `frames` frames. `timing` adds the
// harness's timing arguments (sites and "log").
std::optional<HarnessRun> runProgram(const Bytes& program, int frames, const std::string& timing = "")
{
    const fs::path file = programFile(program);
    std::optional<std::vector<std::string>> outputs =
        runHarness({file.string() + " " + std::to_string(frames) + (timing.empty() ? "" : " " + timing)});
    fs::remove(file);
    if (!outputs)
        return std::nullopt;
    return parse(outputs->front());
}

class Displayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramsDir)
            GTEST_SKIP() << "the C64 displayers are not part of this build";
        if (std::system("command -v sim65 > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "sim65 (from cc65) is not on PATH: the displayer programs are not run";
        if (!fs::exists(HarnessFile))
            GTEST_SKIP() << "the sim65 harness " << HarnessFile << " has not been built";
    }

    static Bytes fileBytes(const std::string& name)
    {
        std::ifstream file(fs::path(ProgramsDir) / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The image as the exporters get it: through the displayer lookup, from the folder of the built programs.
    static DisplayerImage image(const std::string& name)
    {
        const DisplayerLoad load = loadDisplayerImage({ProgramsDir}, name);
        EXPECT_EQ(load.status, DisplayerStatus::Ok) << name;
        return load.image;
    }
};

TEST_F(Displayers, FilesLoadWhereTheirDataExpectsThemAndFitTheirRoom)
{
    struct Row {
        const char* name;
        unsigned loadAddress;
        size_t room;  // code bytes before the data (or parameters) that the export writes behind them
    };
    const std::vector<Row> rows = {
        {"disp.prg", 0x1A00, 256},     // $1B00: the schedule
        {"fntdisp.prg", 0x1F00, 256},  // $2000: the character set
        {"tbldisp.prg", 0x1000, 252},  // $10FC..$10FF: the four parameters
        {"animdisp.prg", 0x1D00, 254}, // $1DFE, $1DFF: the step count and the playback
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes bytes = fileBytes(row.name);
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[0] | bytes[1] << 8, row.loadAddress);
        EXPECT_LE(bytes.size() - 2, row.room);
        EXPECT_LE(bytes.size(), DisplayerImageSize);
    }
}

// ----- the object displayer -----

struct ShownSprite {
    int x = 0;        // sprite position, 9 bits
    int y = 0;
    int pointer = 0;
    int colour = 0;
    bool multi = false;
};

bool holds(const Registers& r, int h, const ShownSprite& s)
{
    return r.vic[2 * h] == (s.x & 0xFF) && ((r.vic[SpriteMsb] >> h) & 1) == (s.x >> 8) && r.vic[2 * h + 1] == s.y &&
           r.pointers[h] == s.pointer && (r.vic[SpriteColour + h] & 0x0F) == s.colour &&
           ((r.vic[Multicolour] >> h) & 1) == (s.multi ? 1 : 0) && ((r.vic[SpritesOn] >> h) & 1) == 1;
}

// While a sprite is shown the VIC no longer compares its Y, and after its last data fetch (in line Y + 20) it no
// longer reads its pointer: the displayer may set both for the next sprite by then.
bool keeps(const Registers& r, int h, const ShownSprite& s, bool pointerToo)
{
    Registers same = r;
    same.vic[static_cast<size_t>(2 * h + 1)] = static_cast<uint8_t>(s.y);
    if (!pointerToo)
        same.pointers[static_cast<size_t>(h)] = static_cast<uint8_t>(s.pointer);
    return holds(same, h, s);
}

// Every sprite must be in some hardware sprite before the raster reaches its top line, and stay there, unchanged,
// until its 21 lines have been shown (as far as the state after each interrupt tells: the raster-time checks
// below see every write land).
void expectEverySpriteShown(const Frame& frame, const std::vector<ShownSprite>& sprites, const Registers& before)
{
    std::vector<std::pair<int, const Registers*>> states{{-1, &before}};  // as the previous frame left them
    for (const Interrupt& irq : frame.raster)
        states.push_back({irq.line, &irq.after});
    for (size_t i = 0; i < sprites.size(); ++i) {
        const ShownSprite& sprite = sprites[i];
        bool shown = false;
        for (size_t s = 0; s < states.size() && !shown; ++s) {
            if (states[s].first >= sprite.y)
                break;
            for (int h = 0; h < 8 && !shown; ++h) {
                if (!holds(*states[s].second, h, sprite))
                    continue;
                shown = true;
                for (size_t later = s + 1; later < states.size(); ++later)
                    if (states[later].first + 3 < sprite.y + 21 &&  // one up to 3 lines before its end may wait
                        !keeps(*states[later].second, h, sprite, states[later].first + 3 < sprite.y + 20))
                        shown = false;
            }
        }
        EXPECT_TRUE(shown) << "sprite " << i << " at (" << sprite.x << ", " << sprite.y << ")";
    }
}

// ----- raster time -----
//
// The harness runs an interrupt as if it took no time. These checks put each raster handler's real cycle count,
// measured by sim65, on the raster of a PAL C64: 63 cycles a line, 312 lines; a bad line (every 8th line of the
// display window, YSCROLL 3) takes cycles 12..54 from the processor; a shown sprite takes its 2 fetch cycles and
// the 3 before them, in which the VIC already holds the bus. The interrupt starts at cycle 1 of its line and
// reaches the handler's first instruction 43 processor cycles later: up to 7 to end the instruction under way, 7
// for the interrupt itself, 29 for the KERNAL's entry at $FF48 up to its JMP ($0314).

constexpr long LineCycles = 63, FrameLines = 312, FrameCycles = LineCycles * FrameLines;
constexpr long IrqEntryCycles = 43;
constexpr long IrqReturnCycles = 22;      // $EA81: PLA TAY PLA TAX PLA RTI
constexpr long KernalIrqCycles = 3000;    // $EA31: clock, keyboard scan, then $EA81 (generous)
constexpr long EventCost = 45;            // what a counted event adds: the trap's JSR and RTS, the counting

// A sprite as the VIC must see it: from cycle 55 of its Y line, where the VIC compares Y, to the end of its last
// line, its hardware sprite must hold it unchanged.
struct TimedSprite {
    int number = 0;  // the object's sprite, for the messages
    int hardware = 0;
    ShownSprite sprite;
};

long showFrom(const TimedSprite& s) { return s.sprite.y * LineCycles + 54; }
long showUntil(const TimedSprite& s) { return (s.sprite.y + 22) * LineCycles - 1; }

// The cycles of one frame that the VIC takes from the processor: all of them (most), or (least) all but the first
// of each stretch, which a write of the processor may still use, since the VIC waits for its reads only.
class RasterBus {
public:
    explicit RasterBus(const std::vector<TimedSprite>& sprites, bool least = false)
        : stolen_(FrameCycles + 64 * LineCycles, false)
    {
        for (long line = 0x30; line <= 0xF7; ++line)
            if ((line & 7) == 3)
                take(line * LineCycles + 11, line * LineCycles + 53);
        for (const TimedSprite& s : sprites)
            for (long shown = s.sprite.y + 1; shown <= s.sprite.y + 21; ++shown) {
                const long fetch = (shown - 1) * LineCycles + 57 + 2 * s.hardware;  // sprites 3..7 in line `shown`
                take(fetch - 3, fetch + 1);
            }
        if (least) {
            const std::vector<bool> most = stolen_;
            for (size_t c = 0; c < most.size(); ++c)
                if (most[c] && (c == 0 || !most[c - 1]))
                    stolen_[c] = false;
        }
    }

    // The frame cycle in which the processor runs its `cpu`-th cycle (from 0) counted from frame cycle `from`.
    long cycleOf(long from, long cpu) const
    {
        long at = from;
        for (;; ++at) {
            if (at >= static_cast<long>(stolen_.size()))
                return at + cpu;
            if (!stolen_[static_cast<size_t>(at)] && cpu-- == 0)
                return at;
        }
    }

private:
    void take(long from, long to)
    {
        for (long c = std::max(0L, from); c <= to && c < static_cast<long>(stolen_.size()); ++c)
            stolen_[static_cast<size_t>(c)] = true;
    }

    std::vector<bool> stolen_;
};

// The stores the timing runs trap: absolute stores into the VIC's sprite and raster registers ($D000..$D02E) and
// into the sprite pointers ($07F8..$07FF), and indexed stores whose base lies up to a page below them, found in the
// program's code. Only the writes that land in those registers count.
struct StoreSite {
    int address = 0;
    int opcode = 0;
    int target = 0;
};

std::vector<StoreSite> storeSites(const Bytes& program, size_t codeBytes, int pointers = 0x07F8)
{
    std::vector<StoreSite> sites;
    const int load = program[0] | program[1] << 8;
    for (size_t i = 2; i + 2 < std::min(program.size(), codeBytes + 2); ++i) {
        const int op = program[i], target = program[i + 1] | program[i + 2] << 8;
        const bool absolute = op == 0x8D || op == 0x8E || op == 0x8C, indexed = op == 0x9D || op == 0x99;
        const auto reaches = [&](int from, int to) {
            return (absolute && target >= from && target <= to) || (indexed && target > from - 256 && target <= to);
        };
        if (reaches(0xD000, 0xD02E) || reaches(pointers, pointers + 7))
            sites.push_back({load + static_cast<int>(i) - 2, op, target});
    }
    return sites;
}

// The object program's sites: those of its displayer, then every STA of the schedule's code, walked instruction
// by instruction (LDA #, STA abs, STA zp, NOP, BIT zp, JMP, RTS).
std::vector<StoreSite> objectStoreSites(const ObjectProgram& object)
{
    const int pointers = object.screen + 0x3F8;
    std::vector<StoreSite> sites = storeSites(object.bytes, 256, pointers);
    for (int pc = ObjectScheduleAddress; pc < object.codeEnd;) {
        const size_t i = static_cast<size_t>(pc - ObjectLoadAddress + 2);
        const int op = object.bytes[i];
        const int target = object.bytes[i + 1] | object.bytes[i + 2] << 8;
        if (op == 0x8D && ((target >= 0xD000 && target <= 0xD02E) || (target >= pointers && target < pointers + 8)))
            sites.push_back({pc, op, target});
        pc += op == 0xEA || op == 0x60 ? 1 : op == 0x8D || op == 0x4C ? 3 : 2;
    }
    return sites;
}

struct TimedWrite {
    int address = 0;
    int value = 0;
    long cycle = 0;  // frame cycle of the write, at the latest
    long early = 0;  // and at the earliest
    int irqLine = 0;
};

struct TimedFrame {
    Registers before;                 // as the frame begins
    std::vector<TimedWrite> writes;   // in time order
    std::vector<std::string> faults;  // raster requests too late
};

std::string sitesArgument(const std::vector<StoreSite>& sites)
{
    std::ostringstream out;
    out << std::hex;
    for (size_t i = 0; i < sites.size(); ++i)
        out << (i ? "," : "") << sites[i].address;
    return sites.empty() ? "-" : out.str();
}

std::string three(size_t n)
{
    std::string text = std::to_string(n);
    return std::string(3 - std::min<size_t>(3, text.size()), '0') + text;
}

// Runs the program for `frame` + 1 frames and puts the raster interrupts of frame `frame` on the raster: every
// trapped store, with the frame cycle it lands in at the latest (interrupt entry 43 cycles, `bus`) and at the
// earliest (entry 36 cycles less the 2 the interrupt's own pushes may take from the VIC, `least`).
std::optional<TimedFrame> timeFrame(const Bytes& program, const std::vector<StoreSite>& sites, int frame,
                                    const RasterBus& bus, const RasterBus& least, int pointers = 0x07F8)
{
    EXPECT_LE(sites.size(), 639u);
    const std::string sitesText = sitesArgument(sites);
    std::optional<HarnessRun> log = runProgram(program, frame + 1, sitesText + " log");
    if (!log || log->frames.size() != static_cast<size_t>(frame + 1) || log->frames[frame - 1].raster.empty()) {
        ADD_FAILURE() << "no logging run";
        return std::nullopt;
    }
    const std::vector<Interrupt>& irqs = log->frames[frame].raster;

    const fs::path file = programFile(program);
    std::vector<std::string> arguments;
    for (size_t i = 0; i < irqs.size(); ++i)
        for (size_t e = 1; e <= irqs[i].events.size(); ++e)
            arguments.push_back(file.string() + " " + three(frame + 1) + " " + sitesText + " stop " + three(frame) +
                                " " + three(i) + " " + three(e));
    std::optional<std::vector<std::string>> outputs = runHarness(arguments);
    fs::remove(file);
    if (!outputs)
        return std::nullopt;

    TimedFrame timed;
    timed.before = log->frames[frame - 1].raster.back().after;
    long busyUntil = 0;  // the frame cycle the previous handler has given the processor back
    int highLine = (timed.before.vic[0x11] & 0x80) << 1;  // bit 8 of the line asked for
    size_t run = 0;
    for (const Interrupt& irq : irqs) {
        if (irq.events.empty() || irq.events.front().site < 0) {
            ADD_FAILURE() << "the interrupt at line " << irq.line << " has no first event";
            return std::nullopt;
        }
        const long start = std::max(irq.line * LineCycles + (irq.line == 0 ? 1 : 0), busyUntil);
        long first = 0;
        for (size_t e = 0; e < irq.events.size(); ++e) {
            const long cycles = std::stol((*outputs)[run++]);
            if (e == 0)
                first = cycles;
            const Event& event = irq.events[e];
            // event time: processor cycles from the handler's first instruction; a trapped instruction's JSR
            // takes 6 cycles before the count, the arrival at $EA31/$EA81 its JMP there, 3
            const long at = cycles - first - EventCost * static_cast<long>(e) - (event.site < 0 ? 3 : 6) + 6;
            if (event.site < 0) {
                busyUntil = bus.cycleOf(start, IrqEntryCycles + at +
                                                   (irq.kernalCalls ? KernalIrqCycles : IrqReturnCycles));
                continue;
            }
            const auto site = std::find_if(sites.begin(), sites.end(),
                                           [&](const StoreSite& s) { return s.address == event.site; });
            if (site == sites.end())
                continue;  // the handler's first instruction
            const bool indexed = site->opcode == 0x9D || site->opcode == 0x99;
            const int address = site->target + (site->opcode == 0x9D ? event.x : site->opcode == 0x99 ? event.y : 0);
            const int value = site->opcode == 0x8E ? event.x : site->opcode == 0x8C ? event.y : event.a;
            const long cycle = bus.cycleOf(start, IrqEntryCycles + at + (indexed ? 4 : 3));  // the last cycle writes
            const long early = least.cycleOf(start, IrqEntryCycles - 7 + at + (indexed ? 4 : 3)) - 2;
            if ((address < 0xD000 || address > 0xD02E) && (address < pointers || address > pointers + 7))
                continue;
            timed.writes.push_back({address, value, cycle, early, irq.line});
            const int line = value | (address == 0xD012 ? highLine : 0);
            if (address == 0xD011)
                highLine = (value & 0x80) << 1;
            if (address == 0xD012 && line > irq.line && cycle >= line * LineCycles)
                timed.faults.push_back("the interrupt at line " + std::to_string(irq.line) + " asks for line " +
                                       std::to_string(value) + " at line " + std::to_string(cycle / LineCycles));
        }
    }
    return timed;
}

void apply(Registers& r, const TimedWrite& w, int pointers)
{
    if (w.address >= 0xD000 && w.address <= 0xD02E)
        r.vic[static_cast<size_t>(w.address - 0xD000)] = static_cast<uint8_t>(w.value);
    else if (w.address >= pointers && w.address <= pointers + 7)
        r.pointers[static_cast<size_t>(w.address - pointers)] = static_cast<uint8_t>(w.value);
}

// Every sprite is in its hardware sprite when the VIC compares its Y (every write landed by then at its latest),
// and no write changes it (at its earliest) until its 21 lines have been shown: Y only until that compare, the
// pointer until its last data fetch in line Y + 20; and every raster line asked for is still ahead when it is
// asked for.
void expectInRasterTime(const TimedFrame& frame, const std::vector<TimedSprite>& sprites, int pointers = 0x07F8)
{
    for (const std::string& fault : frame.faults)
        ADD_FAILURE() << fault;
    for (const TimedSprite& s : sprites) {
        Registers r = frame.before;
        size_t w = 0;
        for (; w < frame.writes.size() && frame.writes[w].cycle < showFrom(s); ++w)
            apply(r, frame.writes[w], pointers);
        std::string fault;
        if (!holds(r, s.hardware, s.sprite)) {
            fault = "is not set up when the VIC compares its Y (line " + std::to_string(s.sprite.y) + ")";
            for (size_t later = w; later < frame.writes.size(); ++later)
                if (frame.writes[later].address == 0xD001 + 2 * s.hardware && frame.writes[later].value == s.sprite.y) {
                    fault += ": its Y is written at line " + std::to_string(frame.writes[later].cycle / LineCycles);
                    break;
                }
        }
        const long lastFetch = (s.sprite.y + 20) * LineCycles + 57 + 2 * s.hardware + 1;
        for (; fault.empty() && w < frame.writes.size() && frame.writes[w].early <= showUntil(s); ++w) {
            apply(r, frame.writes[w], pointers);
            if (!keeps(r, s.hardware, s.sprite, frame.writes[w].early <= lastFetch))
                fault = "is changed at line " + std::to_string(frame.writes[w].early / LineCycles) + " while shown";
        }
        EXPECT_TRUE(fault.empty()) << "sprite " << s.number << " (hardware sprite " << s.hardware << ", Y "
                                   << s.sprite.y << ") " << fault;
    }
}

std::vector<testing::StoredSprite> spriteGrid(int columns, int rows, int across, int down);

struct ObjectCase {
    const char* name;
    std::vector<testing::StoredSprite> sprites;
};

std::vector<testing::StoredSprite> objectSprites(int count, int columns)
{
    // column by column (list order is not top-to-bottom order), rows 21 lines apart; the last column at X 240,
    // which needs the ninth bit once the screen's 24 are added; every third sprite Multi
    const int xs[] = {0, 60, 120, 240};
    std::vector<testing::StoredSprite> sprites;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows, row = i % rows;
        const int mode = i % 3 == 1 ? 1 : 0;
        sprites.push_back({.slot = 10 + i, .x = xs[column % 4] + 2 * (column / 4), .y = 21 * row + 3 * (column / 4),
                           .c64Color1 = 1 + i % 15, .c64Color2 = (i + 4) % 16, .c64Color3 = (i + 9) % 16,
                           .mode = mode, .data = testing::spriteBytes(static_cast<uint8_t>(i), 0)});
    }
    return sprites;
}

TEST_F(Displayers, ObjectDisplayerShowsEverySpriteAsTheTablesSay)
{
    const std::vector<ObjectCase> cases = {
        {"one HiRes sprite", {{.slot = 3, .x = 5, .y = 7, .c64Color1 = 2, .data = testing::spriteBytes(0xFF, 2)}}},
        {"eight sprites, two columns, Multi and HiRes", objectSprites(8, 2)},
        {"twenty sprites, four columns of five rows", objectSprites(20, 4)},
        {"64 sprites, 8 rows of 8, 24 lines apart", spriteGrid(8, 8, 24, 24)},
        {"7 with their tops on one line", spriteGrid(7, 1, 30, 0)},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteModel model = testing::modelWith(c.sprites, 30, 40);
        const Bytes program = ObjectProgramBytes(model, image("disp.prg"));
        std::optional<HarnessRun> run = runProgram(program, 3);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->frames.size(), 3u) << run->output.substr(0, 2000);

        std::vector<ShownSprite> expected;
        std::optional<testing::StoredSprite> firstMulti;
        for (size_t i = 0; i < c.sprites.size(); ++i) {
            const testing::StoredSprite& s = c.sprites[i];
            expected.push_back({24 + s.x, 50 + s.y, s.slot, s.c64Color1, s.mode == 1});  // pointer = slot
            if (s.mode == 1 && !firstMulti)
                firstMulti = s;
        }

        EXPECT_EQ(run->printed, std::vector<int>{147});  // the screen is cleared first
        EXPECT_EQ(run->at("setup", "screen"), Bytes(1000, 0x20));
        const Bytes& vector = run->at("setup", "vector");
        const unsigned handler = vector[0] | vector[1] << 8;
        EXPECT_TRUE(handler >= 0x1A00 && handler < 0x1AFF) << std::hex << handler;
        EXPECT_EQ(run->at("setup", "vic")[IrqOn], 1);
        EXPECT_EQ(run->at("setup", "cia")[0], 0x7F);  // the CIA timer interrupt off: the raster lines keep time
        EXPECT_EQ(run->at("setup", "bank"), Bytes{0x96});      // VIC bank 1
        const int screen = ((run->at("setup", "vic")[Memory] >> 4) & 15) * 0x400 + 0x4000;
        const int charset = ((run->at("setup", "vic")[Memory] >> 1) & 7) * 0x800 + 0x4000;
        for (const testing::StoredSprite& s : c.sprites)
            EXPECT_TRUE(s.slot * 64 + 0x4000 + 63 < screen || s.slot * 64 + 0x4000 >= screen + 0x400)
                << "the screen at $" << std::hex << screen << " hides slot " << std::dec << s.slot;
        const Bytes& cells = run->at("setup", "screenbank");  // every cell one character, whose 8 bytes are 0
        EXPECT_EQ(std::count(cells.begin(), cells.begin() + 1000, cells[0]), 1000);
        EXPECT_EQ(charset + 8 * cells[0], screen + 1000);
        EXPECT_EQ(Bytes(cells.begin() + 1000, cells.begin() + 1008), Bytes(8, 0));

        for (size_t f = 1; f < run->frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const Frame& frame = run->frames[f];
            ASSERT_FALSE(frame.raster.empty());
            expectEverySpriteShown(frame, expected, run->frames[f - 1].raster.back().after);
            const Registers& end = frame.raster.back().after;
            EXPECT_EQ(std::popcount(end.vic[SpritesOn]), std::min<int>(8, static_cast<int>(expected.size())));
            EXPECT_EQ(frame.raster.back().kernalCalls, 1);  // the keyboard is scanned once a frame
            if (firstMulti) {
                EXPECT_EQ(end.vic[Multi0] & 0x0F, firstMulti->c64Color3);  // %01
                EXPECT_EQ(end.vic[Multi1] & 0x0F, firstMulti->c64Color2);  // %11
            }
        }

        const Bytes& vic = run->at("exit", "vic");
        EXPECT_EQ(vic[SpritesOn], 0);
        EXPECT_EQ(vic[IrqOn], 0);
        EXPECT_EQ(run->at("exit", "vector"), (Bytes{0x31, 0xEA}));
        EXPECT_EQ(run->at("exit", "cia")[0], 0x81);
        EXPECT_EQ(run->at("exit", "bank"), Bytes{0x97});  // BASIC's bank and screen back
        EXPECT_EQ(vic[Memory], 0x15);
        EXPECT_EQ(vic[0x11], 0x1B);
    }
}

// Columns x rows of HiRes sprites `across` pixels and `down` lines apart, column by column.
std::vector<testing::StoredSprite> spriteGrid(int columns, int rows, int across, int down)
{
    std::vector<testing::StoredSprite> sprites;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const int i = static_cast<int>(sprites.size());
            sprites.push_back({.slot = i, .x = across * c, .y = down * r, .c64Color1 = 1 + i % 15,
                               .data = testing::spriteBytes(static_cast<uint8_t>(i), 0)});
        }
    return sprites;
}

// The sprites as the object program shows them, each on the hardware sprite its schedule gives it.
std::vector<TimedSprite> scheduled(const ObjectProgram& program)
{
    std::vector<TimedSprite> timed;
    for (size_t i = 0; i < program.sprites.size(); ++i) {
        const ScheduledSprite& s = program.sprites[i];
        if (program.schedule.hardware[i] >= 0)
            timed.push_back({s.number, program.schedule.hardware[i], {s.x, s.y, s.pointer, s.colour, s.multi}});
    }
    return timed;
}

TEST_F(Displayers, ObjectDisplayerSetsEverySpriteUpInRasterTime)
{
    // rows of 8 with everything changing from one row to the next: X (every second row 12 further, the last
    // sprite past 255), colour, mode and pointer
    std::vector<testing::StoredSprite> changing = spriteGrid(8, 8, 24, 24);
    for (testing::StoredSprite& s : changing)
        if ((s.y / 24) % 2) {
            s.x += s.x == 168 ? 70 : 12;
            s.mode = 1;
        }
    std::vector<testing::StoredSprite> tops = spriteGrid(8, 1, 24, 0);  // a row of 8, then one of 7, 40 lower
    for (testing::StoredSprite& s : spriteGrid(7, 1, 30, 0))
        tops.push_back({.slot = s.slot + 8, .x = s.x, .y = 40, .c64Color1 = s.c64Color1, .data = s.data});
    const std::vector<ObjectCase> cases = {
        {"4 x 5 touching HiRes sprites", spriteGrid(4, 5, 24, 21)},
        {"3 x 4 touching HiRes sprites", spriteGrid(3, 4, 24, 21)},
        {"4 x 7 touching, to the bottom of the screen", spriteGrid(4, 7, 24, 21)},
        {"6 x 3, rows 40 lines apart", spriteGrid(6, 3, 24, 40)},
        {"5 x 3, rows 40 lines apart", spriteGrid(5, 3, 24, 40)},
        {"two columns of 6, the second 2 lines lower", [] {
             std::vector<testing::StoredSprite> sprites = spriteGrid(2, 6, 24, 21);
             for (size_t i = 6; i < sprites.size(); ++i)
                 sprites[i].y += 2;
             return sprites;
         }()},
        {"64 sprites, 8 rows of 8, 24 lines apart", spriteGrid(8, 8, 24, 24)},
        {"8 rows of 8, 24 apart, every register changing", changing},
        {"rows of 8 and of 7 with their tops on one line", tops},
        {"6 x 8, rows 23 lines apart", spriteGrid(6, 8, 24, 23)},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjectProgram program = BuildObjectProgram(testing::modelWith(c.sprites, 30, 40), image("disp.prg"), true);
        ASSERT_EQ(program.refusal, "");
        const std::vector<TimedSprite> sprites = scheduled(program);
        const RasterBus bus(sprites), least(sprites, true);
        const int pointers = program.screen + 0x3F8;
        const std::optional<TimedFrame> frame = timeFrame(program.bytes, objectStoreSites(program), 1, bus, least, pointers);
        ASSERT_TRUE(frame);
        expectInRasterTime(*frame, sprites, pointers);
    }
}

TEST_F(Displayers, ObjectDisplayerWithNothingStoredShowsNoSprite)
{
    SpriteModel model;
    ResetSpriteModel(model);
    std::optional<HarnessRun> run = runProgram(ObjectProgramBytes(model, image("disp.prg")), 2);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->frames.size(), 2u);
    for (const Frame& frame : run->frames)
        for (const Interrupt& irq : frame.raster)
            EXPECT_EQ(irq.after.vic[SpritesOn], 0);
    EXPECT_EQ(run->at("exit", "vector"), (Bytes{0x31, 0xEA}));
}

// ----- the animation displayer -----

// Slot s of the bank: the bytes s, HiRes but every third one Multi, at positions spread over the screen, some
// with X above 255.
SpriteBank animationBank()
{
    SpriteBank bank;
    for (int s = 0; s < BankSlots; ++s) {
        BankSlot& slot = bank.bankSlots[static_cast<size_t>(s)];
        slot.dataIndex = s;
        slot.x = (s * 37) % 256;
        slot.y = (s * 23) % 206;
        slot.c64Color1 = 1 + s % 15;
        slot.c64Color2 = (s + 3) % 16;
        slot.c64Color3 = (s + 7) % 16;
        slot.mode = s % 3 == 1 ? 1 : 0;
        slot.data = testing::spriteBytes(static_cast<uint8_t>(s), 0);
    }
    return bank;
}

// The step each frame shows, as the Animation page's playback has it.
std::vector<size_t> stepPerFrame(const std::vector<AnimationProgramStep>& steps, PlaybackMode playback, size_t frames)
{
    AnimationSequence sequence;
    sequence.mode = playback;
    for (const AnimationProgramStep& step : steps)
        sequence.steps.push_back({0, step.delay});
    std::vector<size_t> shown;
    for (size_t f = 0; f < frames; ++f)
        shown.push_back(static_cast<size_t>(PositionAtFrame(sequence, static_cast<int64_t>(f)).step));
    return shown;
}

// The sprites of a step as its hardware sprites must hold them: sprite i of the step on hardware sprite i, its
// pointer $80 + the place of its slot among the slots in the order the steps first use them.
std::vector<TimedSprite> animationSprites(const SpriteBank& bank, const std::vector<AnimationProgramStep>& steps, size_t k)
{
    std::vector<int> used;
    for (const AnimationProgramStep& step : steps)
        for (int slot : step.slotList)
            if (std::find(used.begin(), used.end(), slot) == used.end())
                used.push_back(slot);
    std::vector<TimedSprite> sprites;
    for (size_t h = 0; h < steps[k].slotList.size(); ++h) {
        const int t = steps[k].slotList[h];
        const BankSlot& slot = bank.bankSlots[static_cast<size_t>(t)];
        const int pointer = 0x80 + static_cast<int>(std::find(used.begin(), used.end(), t) - used.begin());
        sprites.push_back({t, static_cast<int>(h),
                           {24 + (slot.x & 0xFF), (50 + (slot.y & 0xFF)) & 0xFF, pointer, slot.c64Color1,
                            slot.mode == 1}});
    }
    return sprites;
}

TEST_F(Displayers, AnimationDisplayerShowsEachStepForItsDelay)
{
    std::vector<AnimationProgramStep> manySteps;
    for (int k = 0; k < MaxAnimationSteps; ++k)
        manySteps.push_back({{k % 128}, 1});
    struct Row {
        const char* name;
        std::vector<AnimationProgramStep> steps;
        PlaybackMode playback;
    };
    const std::vector<Row> rows = {
        {"three steps, loop", {{{1, 2, 3}, 2}, {{4}, 1}, {{5, 6, 7, 8, 9, 10, 11, 12}, 3}}, PlaybackMode::Loop},
        {"three steps, ping-pong", {{{1, 2, 3}, 2}, {{4}, 1}, {{5, 6, 7, 8, 9, 10, 11, 12}, 3}},
         PlaybackMode::PingPong},
        {"four steps sharing slots, ping-pong", {{{20, 21}, 1}, {{21, 22}, 1}, {{22, 20, 23}, 2}, {{}, 1}},
         PlaybackMode::PingPong},
        {"two steps, ping-pong", {{{30}, 1}, {{31, 32}, 2}}, PlaybackMode::PingPong},
        {"one step, ping-pong", {{{40, 41}, 1}}, PlaybackMode::PingPong},
        {"one step, loop", {{{40, 41}, 2}}, PlaybackMode::Loop},
        {"255 steps, loop", manySteps, PlaybackMode::Loop},
        {"255 steps, ping-pong", manySteps, PlaybackMode::PingPong},
    };
    constexpr size_t Frames = 300;
    const SpriteBank bank = animationBank();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes program = AnimationProgramBytes(bank, row.steps, row.playback, image("animdisp.prg"));
        std::optional<HarnessRun> run = runProgram(program, static_cast<int>(Frames));
        ASSERT_TRUE(run);
        ASSERT_EQ(run->frames.size(), Frames);

        EXPECT_EQ(run->printed, std::vector<int>{147});  // the screen is cleared first
        const Bytes& vector = run->at("setup", "vector");
        const unsigned handler = vector[0] | vector[1] << 8;
        EXPECT_TRUE(handler >= 0x1D00 && handler < 0x1DFE) << std::hex << handler;
        EXPECT_EQ(run->at("setup", "vic")[IrqOn], 1);
        EXPECT_EQ(run->at("setup", "vic")[SpritesOn], 0);  // nothing before the first switch below the screen
        EXPECT_EQ(run->at("setup", "cia")[0], 0x7F);

        const std::vector<size_t> shown = stepPerFrame(row.steps, row.playback, Frames);
        for (size_t f = 0; f < Frames; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f) + ", step " + std::to_string(shown[f]));
            const Frame& frame = run->frames[f];
            ASSERT_EQ(frame.raster.size(), 1u);
            EXPECT_EQ(frame.raster[0].line, 251);
            EXPECT_EQ(frame.raster[0].kernalCalls, 1);  // the keyboard is scanned once a frame
            const Registers& r = frame.raster[0].after;
            const std::vector<TimedSprite> sprites = animationSprites(bank, row.steps, shown[f]);
            for (const TimedSprite& s : sprites)
                EXPECT_TRUE(holds(r, s.hardware, s.sprite)) << "sprite " << s.hardware;
            EXPECT_EQ(r.vic[SpritesOn], (1 << sprites.size()) - 1);
            const std::vector<int>& slots = row.steps[shown[f]].slotList;
            const auto multi = std::find_if(slots.begin(), slots.end(),
                                            [&](int t) { return bank.bankSlots[static_cast<size_t>(t)].mode == 1; });
            if (multi != slots.end()) {
                EXPECT_EQ(r.vic[Multi0] & 0x0F, bank.bankSlots[static_cast<size_t>(*multi)].c64Color3);
                EXPECT_EQ(r.vic[Multi1] & 0x0F, bank.bankSlots[static_cast<size_t>(*multi)].c64Color2);
            }
        }

        const Bytes& vic = run->at("exit", "vic");
        EXPECT_EQ(vic[SpritesOn], 0);
        EXPECT_EQ(vic[IrqOn], 0);
        EXPECT_EQ(run->at("exit", "vector"), (Bytes{0x31, 0xEA}));
        EXPECT_EQ(run->at("exit", "cia")[0], 0x81);
    }
}

// The vertical blank: from the first line below the text screen (where the border hides every sprite) to the
// frame's last line.
constexpr long BlankFrom = 251 * LineCycles, BlankUntil = FrameCycles - 1;

TEST_F(Displayers, AnimationDisplayerSwitchesEveryRegisterBelowTheScreen)
{
    // eight sprites at the very bottom (their DMA runs on below the screen) and eight at the top, one frame each
    SpriteBank bank = animationBank();
    for (int s = 0; s < 16; ++s) {
        bank.bankSlots[static_cast<size_t>(s)].x = 30 * (s % 8);
        bank.bankSlots[static_cast<size_t>(s)].y = s < 8 ? 205 : 0;
    }
    const std::vector<AnimationProgramStep> steps = {{{0, 1, 2, 3, 4, 5, 6, 7}, 1}, {{8, 9, 10, 11, 12, 13, 14, 15}, 1}};
    const Bytes program = AnimationProgramBytes(bank, steps, PlaybackMode::Loop, image("animdisp.prg"));
    std::vector<TimedSprite> sprites = animationSprites(bank, steps, 0);
    const std::vector<TimedSprite> top = animationSprites(bank, steps, 1);
    sprites.insert(sprites.end(), top.begin(), top.end());
    const RasterBus bus(sprites);
    for (int f = 1; f <= 2; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const std::optional<TimedFrame> frame = timeFrame(program, storeSites(program, 254), f, bus, RasterBus(sprites, true));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->faults.empty());
        EXPECT_GE(frame->writes.size(), 8u * 4);  // every sprite's X, Y, colour and pointer
        for (const TimedWrite& w : frame->writes)
            EXPECT_TRUE(w.cycle >= BlankFrom && w.cycle <= BlankUntil)
                << std::hex << "$" << w.address << std::dec << " written at line " << w.cycle / LineCycles;
    }
}

// ----- the fonts displayer -----

TEST_F(Displayers, FontsDisplayerShowsTheScreenInTheCharacterSetOnAContrastingBackground)
{
    struct Row {
        int colour;
        int background;
    };
    const std::vector<Row> rows = {{1, 0}, {6, 1}, {7, 0}, {0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE("colour " + std::to_string(row.colour));
        const SpriteModel model = testing::modelWith(
            {{.slot = 0, .x = 0, .y = 0, .c64Color1 = row.colour, .data = testing::spriteBytes(0xF0, 0)}});
        std::vector<uint32_t> pixels(450 * 450);
        const PixelView view{pixels.data(), 450, 450, 450};
        DrawFontsPreview(view, model, true, row.colour);
        const FontsScreen fonts = ConvertFontsScreen(view.view(), FontsSettingsFor(model, true, row.colour));
        const Bytes program = FontsProgramBytes(image("fntdisp.prg"), fonts.charsetAndScreen());
        ASSERT_EQ(program[3329], row.colour);

        std::optional<HarnessRun> run = runProgram(program, 2);
        ASSERT_TRUE(run);
        const Bytes& vic = run->at("setup", "vic");
        EXPECT_EQ(vic[Memory], 0xA8);  // screen $2800, character set $2000
        EXPECT_EQ(vic[Background], row.background);
        EXPECT_EQ(vic[Border], row.background);
        EXPECT_EQ(run->at("setup", "colour"), Bytes(1000, static_cast<uint8_t>(row.colour)));

        const Bytes& after = run->at("exit", "vic");  // the normal screen, its colours and the text colour back
        EXPECT_EQ(after[Memory], 0x15);
        EXPECT_EQ(after[Border], 14);
        EXPECT_EQ(after[Background], 6);
        EXPECT_EQ(run->at("exit", "colour"), Bytes(1000, 14));
    }
}

// ----- the table displayer -----

// A table of the given entries.
ValueTable tableOf(const std::vector<int>& values)
{
    ValueTable table;
    table.length = static_cast<int32_t>(values.size());
    std::copy(values.begin(), values.end(), table.values.begin());
    return table;
}

TEST_F(Displayers, TableDisplayerMovesItsSpritesAlongTheTableEveryFrame)
{
    struct Row {
        const char* name;
        int length;
        int offset;
        int sprites;
    };
    const std::vector<Row> rows = {
        {"256 entries, 8 sprites 32 apart", 256, 32, 8},
        {"256 entries, 1 sprite", 256, 32, 1},
        {"300 entries, 8 sprites 50 apart (wrapping)", 300, 50, 8},
        {"300 entries, 1 sprite", 300, 0, 1},
    };
    constexpr int Frames = 4;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> values;  // X-like values that cross 255
        for (int i = 0; i < row.length; ++i)
            values.push_back(24 + (i * 37) % 320);
        const Bytes program = TableProgramBytes(image("tbldisp.prg"), tableOf(values), row.offset, row.sprites);
        std::optional<HarnessRun> run = runProgram(program, Frames);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->frames.size(), static_cast<size_t>(Frames));

        EXPECT_EQ(run->at("setup", "vic")[SpritesOn], (1 << row.sprites) - 1);
        EXPECT_EQ(run->at("setup", "pointers"), Bytes(8, 0xFF));
        const Bytes& shape = run->at("setup", "shape");  // $3FC0, pointer $FF: solid (byte 63 is never shown)
        EXPECT_EQ(Bytes(shape.begin(), shape.begin() + 63), Bytes(63, 0xFF));
        const int n = row.length;
        for (int t = 0; t < Frames; ++t) {
            SCOPED_TRACE("frame " + std::to_string(t));
            const Frame& frame = run->frames[t];
            ASSERT_TRUE(frame.cia);
            EXPECT_EQ(frame.cia->kernalCalls, 1);  // the timer's interrupt goes on to the KERNAL
            ASSERT_EQ(frame.raster.size(), 1u);
            const Bytes& vic = frame.raster[0].after.vic;
            for (int k = 0; k < 8; ++k) {
                const int xIndex = (t + k * row.offset) % n;
                const int yIndex = (xIndex + n / 4) % n;
                EXPECT_EQ(vic[2 * k], values[xIndex] & 0xFF) << "sprite " << k;
                EXPECT_EQ((vic[SpriteMsb] >> k) & 1, values[xIndex] >> 8) << "sprite " << k;
                EXPECT_EQ(vic[2 * k + 1], values[yIndex] & 0xFF) << "sprite " << k;
            }
        }

        EXPECT_EQ(run->at("exit", "vic")[SpritesOn], 0);
        EXPECT_EQ(run->at("exit", "vic")[IrqOn], 0);
        EXPECT_EQ(run->at("exit", "vector"), (Bytes{0x31, 0xEA}));
        Bytes basicZeroPage;  // what the harness put at $02..$24 before the start
        for (int i = 0; i < 35; ++i)
            basicZeroPage.push_back(static_cast<uint8_t>(0xA0 + i));
        EXPECT_EQ(run->at("exit", "zeropage"), basicZeroPage);
    }
}

TEST_F(Displayers, TableDisplayerShowsNoSpriteForAnEmptyTable)
{
    std::optional<HarnessRun> run = runProgram(TableProgramBytes(image("tbldisp.prg"), tableOf({}), 32, 8), 2);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->at("setup", "vic")[SpritesOn], 0);
    for (const Frame& frame : run->frames)
        for (const Interrupt& irq : frame.raster)
            EXPECT_EQ(irq.after.vic[SpritesOn], 0);
    EXPECT_EQ(run->at("exit", "vector"), (Bytes{0x31, 0xEA}));
}

}  // namespace
}  // namespace zorp
