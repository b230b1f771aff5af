// "zorp c64shot" run as a build runs it: the PNG and the GIF hold what the emulated C64 shows, and wrong
// arguments and unreadable programs give their status, one line and no file.
#include "c64run/C64Run.h"
#include "model/BitmapView.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace zorp {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::ProgramRun;

using Folder = testing::TempFolder;

ProgramRun zorp(const std::vector<std::string>& arguments)
{
    return testing::runWithoutDisplay(ZORP_PROGRAM, arguments);
}

// At $C000: the border colour one on at raster line 100 of every frame, so every frame differs from the last.
const Bytes BorderSteps = {0x00, 0xC0, 0xAD, 0x12, 0xD0, 0xC9, 0x64, 0xD0, 0xF9, 0xEE, 0x20, 0xD0,
                           0xAD, 0x12, 0xD0, 0xC9, 0x64, 0xF0, 0xF9, 0x4C, 0x00, 0xC0};

std::string writeProgram(const Folder& folder, const Bytes& program)
{
    const std::string path = folder / "steps.prg";
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before its path is handed to the program.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                static_cast<std::streamsize>(program.size()));
    return path;
}

// The frames C64Run shows for the program, one after another.
std::vector<C64Frame> framesOf(const Bytes& program, int count)
{
    C64Run run;
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return the frames.
    EXPECT_TRUE(run.start(program, nullptr, error)) << error;
    std::vector<C64Frame> frames;
    // Element i is the picture after i + 1 frames from the start, so framesOf(program, 7).back()
    // is what "--frames 7" has to show.
    for (int i = 0; i < count; ++i) {
        run.runFrames(1);
        frames.push_back(run.frame());
    }
    return frames;
}

// The expected picture comes from a second run of the same program inside the test. As the border
// changes with every frame, a command that stopped one frame early or late would show another
// border colour.
TEST(C64ShotCommand, WritesTheLastFrameAsAPngAtItsScale)
{
    Folder folder;
    const std::string program = writeProgram(folder, BorderSteps);
    const std::string png = folder / "shot.png";
    const ProgramRun run = zorp({"c64shot", program, "-o", png, "--frames", "7", "--scale", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty() && run.err.empty()) << run.out << run.err;

    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.width(), 2 * C64FrameWidth);
    ASSERT_EQ(image.height(), 2 * C64FrameHeight);
    const C64Frame last = framesOf(BorderSteps, 7).back();
    const C64PaletteTable palette = makeC64Palette();
    // A sample of the pixels is enough: every fifth row and every seventh column. At scale 2 the
    // frame's pixel (7, 5) fills (14, 10) to (15, 11) of the image, and the test reads its last
    // corner, (15, 11). The mask drops the alpha byte.
    for (int y = 0; y < C64FrameHeight; y += 5)
        for (int x = 0; x < C64FrameWidth; x += 7)
            ASSERT_EQ(image.pixel(2 * x + 1, 2 * y + 1) & 0xFFFFFF, argbFromPc(palette[last.at(x, y)]) & 0xFFFFFF)
                << "at " << x << ", " << y;
}

TEST(C64ShotCommand, WritesEveryFrameAsAGifAtFiftyHertz)
{
    Folder folder;
    const std::string program = writeProgram(folder, BorderSteps);
    const std::string gifPath = folder / "shot.gif";
    const ProgramRun run = zorp({"c64shot", program, "-o", gifPath, "--frames", "4", "--gif"});
    ASSERT_EQ(run.status, 0) << run.err;

    int error = 0;
    GifFileType* gif = DGifOpenFileName(gifPath.c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // giflib fills ImageCount and SavedImages here, so the checks of the frames have to come after
    // it.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const std::vector<C64Frame> frames = framesOf(BorderSteps, 4);
    ASSERT_EQ(gif->ImageCount, 4);
    EXPECT_EQ(gif->SWidth, C64FrameWidth);
    for (int i = 0; i < gif->ImageCount; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        // Two hundredths are 20 ms a frame, which makes 50 frames a second.
        EXPECT_EQ(control.DelayTime, 2);  // hundredths of a second
        const SavedImage& image = gif->SavedImages[i];
        // The raster holds one palette index for each pixel, and it is compared with the frame's
        // colours unconverted. The GIF's palette must therefore keep the C64 colours in their own
        // order, and each image must hold a whole frame, not just the part that changed.
        const Bytes pixels(image.RasterBits, image.RasterBits + C64FrameWidth * C64FrameHeight);
        EXPECT_EQ(pixels, frames[static_cast<size_t>(i)].colours);
    }
    // Shows that the frames do differ, so a GIF that repeated a single picture could not have
    // passed the loop.
    EXPECT_NE(frames[1].colours, frames[2].colours);
    DGifCloseFile(gif, &error);
}

TEST(C64ShotCommand, WrongArgumentsAndBadProgramsWriteNothing)
{
    Folder folder;
    const std::string program = writeProgram(folder, BorderSteps);
    const std::string out = folder / "out.png";
    // One byte is less than the two bytes of a load address.
    std::ofstream(folder / "short.prg") << "A";
    struct Row {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 2 stands for wrong arguments and status 1 for files that can't be used. The folder
    // "roms" is not created, so the last row fails on the first image looked for, the kernal.
    const std::vector<Row> rows = {
        {{"c64shot"}, 2, "c64shot wants a program file"},
        {{"c64shot", program}, 2, "c64shot wants the file to write: -o OUT"},
        {{"c64shot", program, "-o", out, "--frames", "0"}, 2, "--frames wants a number from 1 to 30000, not \"0\""},
        {{"c64shot", program, "-o", out, "--scale", "5"}, 2, "--scale wants a number from 1 to 4, not \"5\""},
        {{"c64shot", program, "extra", "-o", out}, 2, "not also \"extra\""},
        {{"c64shot", folder / "none.prg", "-o", out}, 1, "none.prg\": the program file can't be read"},
        {{"c64shot", folder / "short.prg", "-o", out}, 1, "the program file is too short"},
        {{"c64shot", program, "-o", out, "--rom-dir", folder / "roms"}, 1, "kernal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ProgramRun run = zorp(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_TRUE(run.err.starts_with("zorp: ")) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        // The usage text belongs to status 2 alone: the comparison fails both when it is absent
        // there and when it follows a message of status 1.
        EXPECT_EQ(run.err.find("\nUsage:\n") != std::string::npos, row.status == 2) << run.err;
        // The rows share this path and nothing removes it, so a file written by one row would also
        // fail the rows after it.
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace zorp
