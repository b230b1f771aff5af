// Runs the built displayer programs, each in front of a payload made by its exporter, under sim65 with the harness
// of this folder, and checks what they set up on the C64 against what the payload says.
#include "export/DisplayerImage.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/StoredObject.h"
#include "tables/TableFiles.h"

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

struct Interrupt {
    int line = 0;         // the raster line it came at
    int kernalCalls = 0;  // times it went on to the KERNAL's $EA31
    Registers after;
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
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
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
        } else if (tag == "irq") {
            Interrupt& irq = run.frames.back().raster.emplace_back();
            words >> irq.line >> irq.kernalCalls;
            registers = &irq.after;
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

// Runs `program` (a C64 program file) in the harness; a key comes after `frames` frames.
std::optional<HarnessRun> runProgram(const Bytes& program, int frames)
{
    const fs::path file = fs::temp_directory_path() /
                          ("zorp-c64-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".prg");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                static_cast<std::streamsize>(program.size()));
    const std::string command = std::string("sim65 -x 400000000 ") + HarnessFile + " " + file.string() + " " +
                                std::to_string(frames) + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    fs::remove(file);
    if (status != 0) {
        ADD_FAILURE() << "the harness ended with status " << status << ":\n" << output.substr(0, 2000);
        return std::nullopt;
    }
    return parse(output);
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
        {"disp.prg", 0x1A00, 255},     // $1AFF: the sprite count
        {"fntdisp.prg", 0x1F00, 256},  // $2000: the character set
        {"tbldisp.prg", 0x1000, 252},  // $10FC..$10FF: the four parameters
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

// Every sprite must be in some hardware sprite before the raster reaches its top line, and stay there, unchanged,
// until its 21 lines have been shown.
void expectEverySpriteShown(const Frame& frame, const std::vector<ShownSprite>& sprites)
{
    for (size_t i = 0; i < sprites.size(); ++i) {
        const ShownSprite& sprite = sprites[i];
        bool shown = false;
        for (size_t s = 0; s < frame.raster.size() && !shown; ++s) {
            if (frame.raster[s].line >= sprite.y)
                break;
            for (int h = 0; h < 8 && !shown; ++h) {
                if (!holds(frame.raster[s].after, h, sprite))
                    continue;
                shown = true;
                for (size_t later = s + 1; later < frame.raster.size(); ++later)
                    if (frame.raster[later].line <= sprite.y + 21 && !holds(frame.raster[later].after, h, sprite))
                        shown = false;
            }
        }
        EXPECT_TRUE(shown) << "sprite " << i << " at (" << sprite.x << ", " << sprite.y << ")";
    }
}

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
            expected.push_back({24 + s.x, 50 + s.y, 0x80 + static_cast<int>(i), s.c64Color1, s.mode == 1});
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
        EXPECT_EQ(run->at("setup", "vic")[0x11] & 0x80, 0);  // raster compare bit 8

        for (size_t f = 1; f < run->frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const Frame& frame = run->frames[f];
            ASSERT_FALSE(frame.raster.empty());
            expectEverySpriteShown(frame, expected);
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
