// "zorp import": the window's sprite import without a window, with the choice of the sprite size on the command line.
#include "widgets/PictureImage.h"
#include "document/ProjectFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zorp {
namespace {

namespace fs = std::filesystem;

using Folder = testing::TempFolder;

// Runs the real program as a separate process, so the tests judge its exit status and its error
// output.
testing::ProgramRun zorp(const std::vector<std::string>& arguments) { return testing::runWithoutDisplay(ZORP_PROGRAM, arguments, {}); }

// 64 x 63 bytes: 63 sprites of 64 bytes, or 64 of 63.
TEST(ImportCommand, TheSpriteSizeOfALengthBothFitIsSaidAndChosen)
{
    Folder folder;
    const std::string project = folder / "work.zorp";
    SaveProject(project, NewSession(), qtPngCoder());
    // 64 x 63 is 4032 bytes, which divides evenly by both sizes. The temporary stream closes at
    // the end of the statement, so the file is complete before the program reads it.
    std::ofstream(folder / "both.bin", std::ios::binary) << std::string(64 * 63, '\x01');
    struct Row {
        std::vector<std::string> options;
        int sprites;
        const char* says;  // the line on stderr, or empty
    };
    const Row rows[] = {
        {{}, 63, "was read as 63 sprites of 64 bytes; it also reads as 64 sprites of 63 bytes (--sprite-size 63)"},
        {{"--sprite-size", "63"}, 64, ""},
        {{"--sprite-size", "64"}, 63, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sprites);
        std::vector<std::string> arguments = {"import", project, folder / "both.bin", "-o", folder / "out.zorp"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const testing::ProgramRun run = zorp(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // Searching for an empty text always succeeds, so the silent rows need an exact
        // comparison.
        if (*row.says == 0) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        }
        const Session imported = OpenProject(folder / "out.zorp", qtPngCoder());
        // Each run starts from the same work.zorp and writes elsewhere, so the count stays at 2
        // instead of growing from row to row.
        EXPECT_EQ(imported.model.state.objectCount, 2);
        EXPECT_EQ(imported.model.current().slotCount, row.sprites);
    }
    // The second and third rows write over the out.zorp of the row before.
    EXPECT_TRUE(fs::exists(folder / "out.zorp.bak")) << "the earlier output kept as the project's backup";

    const testing::ProgramRun wrong = zorp({"import", project, folder / "both.bin", "-o", folder / "x.zorp", "--sprite-size", "62"});
    // A bad option value ends with status 2, while a file that does not fit the chosen size ends
    // with 1 below.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--sprite-size wants 63 or 64, not \"62\""), std::string::npos) << wrong.err;
    // 3 x 64 is 192 bytes, which leaves 3 over when divided by 63.
    std::ofstream(folder / "three.bin", std::ios::binary) << std::string(3 * 64, '\x01');
    const testing::ProgramRun unfit = zorp({"import", project, folder / "three.bin", "-o", folder / "x.zorp", "--sprite-size", "63"});
    EXPECT_EQ(unfit.status, 1);
    EXPECT_NE(unfit.err.find("no whole number of 63-byte sprites"), std::string::npos) << unfit.err;
    // Both refused runs named this output, and neither may leave a file behind.
    EXPECT_FALSE(fs::exists(folder / "x.zorp"));
}

}  // namespace
}  // namespace zorp
