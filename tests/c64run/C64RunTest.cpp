// The emulated C64 runner: where programs start, what it refuses, the stand-in KERNAL's keyboard, the ROM folder.
#include "c64run/C64Run.h"
#include "export/DisplayerImage.h"
#include "export/ObjectProgram.h"
#include "export/StoredObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zorp {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// A BASIC program at $0801 whose first line is `tokens`.
Bytes basicLine(const Bytes& tokens)
{
    Bytes program = {0x01, 0x08, 0x0B, 0x08, 0x0A, 0x00};  // load address, link, line 10
    for (uint8_t token : tokens)
        program.push_back(token);
    for (int end = 0; end < 3; ++end)  // the line's 0, then a link of 0: no further line
        program.push_back(0);
    return program;
}

TEST(C64Run, ProgramStartsAtItsLoadAddressOrItsSys)
{
    struct Row {
        const char* name;
        Bytes program;
        std::optional<uint16_t> start;
    };
    const std::vector<Row> rows = {
        {"machine code at $1A00", {0x00, 0x1A, 0x60}, 0x1A00},
        {"SYS2064", basicLine({0x9E, '2', '0', '6', '4'}), 2064},
        {"SYS (2064) after a PRINT", basicLine({0x99, 0x3A, 0x9E, ' ', '(', '2', '0', '6', '4', ')'}), 2064},
        {"SYS 70000 is no address", basicLine({0x9E, '7', '0', '0', '0', '0'}), std::nullopt},
        {"no SYS", basicLine({0x99, '"', 'H', 'I', '"'}), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ProgramStart(row.program), row.start);
    }
}

TEST(C64Run, RefusesWhatItCannotStart)
{
    struct Row {
        const char* name;
        Bytes program;
    };
    Bytes tooLong = {0x00, 0xFF};
    tooLong.resize(2 + 257, 0xEA);
    const std::vector<Row> rows = {
        {"only a load address", {0x00, 0x10}},
        {"past $FFFF", tooLong},
        {"BASIC without SYS and without ROMs", basicLine({0x99})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        C64Run run;
        std::string error;
        EXPECT_FALSE(run.start(row.program, nullptr, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(run.running());
    }
}

#if defined(ZORP_C64_PROGRAMS)
// The object displayer waits for a key with GETIN: a key on the emulated keyboard reaches it through the stand-in
// KERNAL's keyboard scan, and the displayer switches its sprites off and gives the interrupt back.
TEST(C64Run, AKeyOnTheKeyboardEndsTheObjectDisplayer)
{
    const SpriteModel model = testing::modelWith({{.slot = 0, .x = 0, .y = 0, .c64Color1 = 1,
                                                   .data = testing::spriteBytes(0xFF, 0)}});
    const DisplayerLoad displayer = loadDisplayerImage({ZORP_C64_PROGRAMS}, "disp.prg");
    ASSERT_EQ(displayer.status, DisplayerStatus::Ok);
    C64Run run;
    std::string error;
    ASSERT_TRUE(run.start(ObjectProgramBytes(model, displayer.image), nullptr, error)) << error;
    const auto whitePixels = [&] {
        const C64Frame frame = run.frame();
        return std::count(frame.colours.begin(), frame.colours.end(), 1);
    };
    run.runFrames(5);
    EXPECT_EQ(whitePixels(), 24 * 21);
    EXPECT_EQ(run.frameCount(), 5);
    EXPECT_NE(run.ram(0x0314) | run.ram(0x0315) << 8, 0xEA31);

    run.keyDown('A');
    run.runFrames(3);
    run.keyUp('A');
    run.runFrames(3);
    EXPECT_EQ(whitePixels(), 0);
    EXPECT_EQ(run.ram(0x0314) | run.ram(0x0315) << 8, 0xEA31);
    EXPECT_EQ(run.ram(0xC6), 0);  // the key was taken from the buffer
}
#endif

TEST(C64Run, RomFolderNeedsAllThreeImagesOfTheirSizes)
{
    const fs::path folder = fs::temp_directory_path() / ("zorp-roms-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto write = [&](const char* name, size_t size) {
        std::ofstream(folder / name, std::ios::binary) << std::string(size, '\x55');
    };
    std::string error;
    EXPECT_FALSE(readC64Roms(folder.string(), error));
    EXPECT_NE(error.find("kernal"), std::string::npos) << error;
    write("kernal", 0x2000);
    write("basic", 0x2000);
    write("chargen", 0x0800);
    EXPECT_FALSE(readC64Roms(folder.string(), error));
    EXPECT_NE(error.find("chargen"), std::string::npos) << error;
    write("chargen", 0x1000);
    const std::optional<C64Roms> roms = readC64Roms(folder.string(), error);
    ASSERT_TRUE(roms) << error;
    EXPECT_EQ(roms->kernal.size(), 0x2000u);
    EXPECT_EQ(roms->chargen.size(), 0x1000u);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zorp
