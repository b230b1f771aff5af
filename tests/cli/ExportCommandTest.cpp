// The built zorp run as a build runs it: no display, exit statuses, messages, and no output after a failure.
#include "cli/ExportFormats.h"
#include "support/RunProgram.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zorp {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

// A fresh folder for one test, removed afterwards.
struct Folder {
    fs::path path;
    Folder()
    {
        std::string name = (fs::temp_directory_path() / "zorp-command-XXXXXX").string();
        path = ::mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

ProgramRun zorp(const std::vector<std::string>& arguments, const std::string& directory = {})
{
    return testing::runWithoutDisplay(ZORP_PROGRAM, arguments, directory);
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ExportCommand, HelpListsEveryFormatAndVersionAnswers)
{
    const ProgramRun help = zorp({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    for (const ExportFormatInfo& info : ExportFormatList())
        EXPECT_NE(help.out.find("  " + std::string(info.name) + " "), std::string::npos) << info.name;
    EXPECT_EQ(zorp({"export", "--help"}).out, help.out);

    const ProgramRun version = zorp({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ZORP 1.0\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
}

TEST(ExportCommand, UsageErrorsGiveStatusTwoAndTheUsage)
{
    Folder folder;
    const std::string out = folder / "out.bin";
    struct Row {
        std::vector<std::string> arguments;
        const char* message;
    };
    const std::vector<Row> rows = {
        {{"export"}, "export wants a project file and a format"},
        {{"export", "p.zorp"}, "export wants a format"},
        {{"export", "p.zorp", "bank"}, "export wants the file to write: -o OUT"},
        {{"export", "p.zorp", "bank", "-o", ""}, "export wants the file to write: -o OUT"},
        {{"export", "p.zorp", "objects", "-o", out}, "there is no format \"objects\""},
        {{"export", "p.zorp", "bank", "extra", "-o", out}, "not also \"extra\""},
        {{"export", "p.zorp", "bank", "-o", out, "--object", "0"}, "--object wants a number from 1 on, not \"0\""},
        {{"export", "p.zorp", "bank", "-o", out, "--table", "two"}, "--table wants a number from 1 on, not \"two\""},
        {{"export", "p.zorp", "bank", "-o", out, "-o", out}, "--output is given more than once"},
        {{"export", "p.zorp", "bank", "-o", out, "--move00"}, "Unknown option 'move00'"},
        {{"export", "p.zorp", "bank", "-o"}, "Missing value after '-o'"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ProgramRun run = zorp(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.starts_with("zorp: ")) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\nUsage:\n"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(ExportCommand, AMissingProjectFailsWithOneLineAndNoOutput)
{
    Folder folder;
    const std::string out = folder / "out.zsb";
    const ProgramRun run = zorp({"export", folder / "none.zorp", "bank", "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(folder / "none.zorp"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(fs::is_empty(folder.path));
}

}  // namespace
}  // namespace zorp
