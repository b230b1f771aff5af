// The built zorp run as a build runs it: no display, exit statuses, messages, and no output after a failure.
#include "cli/ExportFormats.h"
#include "document/ProjectFile.h"
#include "export/SpriteFiles.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include "support/RunProgram.h"
#include "widgets/PictureImage.h"

#include <QImage>
#include <filesystem>
#include <fstream>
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

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

constexpr PcColor Red = 0x0000FF;

// A picture of `width` x 42 pixels, white with a red block at (x, 0) of 24 x 21.
Picture redBlock(int width, int x)
{
    std::vector<uint32_t> words(static_cast<size_t>(width) * 42, argbFromPc(White));
    for (int r = 0; r < 21; ++r)
        for (int c = x; c < x + 24 && c < width; ++c)
            words[static_cast<size_t>(r * width + c)] = argbFromPc(Red);
    return Picture(width, 42, std::move(words));
}

// A project with two stored objects: object 1 "Left" (two frames), object 2 "Right" (current, three frames).
Session twoObjects()
{
    Session session = NewSession();
    SpriteModel& model = session.model;
    session.picture = redBlock(96, 24);
    auto design = [&](int frames) {
        model.current().frameCount = 0;
        for (int i = 0; i < frames; ++i) {
            const int f = CreateSprite(model, 24 * i, 0, FrameDefaults{});
            model.frame(f).pcColor1 = Red;
            model.frame(f).c64Color1 = 2 + i;
        }
        CopyObject(model, session.picture.view(), StoreSettings{});
        CheckFreeSprites(model);
    };
    model.current().name = "Left";
    design(2);
    CreateNewObject(model);
    model.current().name = "Right";
    design(3);
    return session;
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
        {{"export", "p.zorp", "png-view", "-o", out, "--scale", "3"}, "--scale wants 1, 2 or 4, not \"3\""},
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

// A folder with a project, the built displayers beside the program; the output is "out".
struct ProjectFolder : Folder {
    std::string project = *this / "work.zorp";
    std::string out = *this / "out";
    explicit ProjectFolder(const Session& session = twoObjects()) { SaveProject(project, session, qtPngCoder()); }
};

TEST(ExportCommand, SucceedsQuietlyUnlessVerbose)
{
    ProjectFolder folder;
    const Session session = OpenProject(folder.project, qtPngCoder());
    const ProgramRun quiet = zorp({"export", folder.project, "sprites", "-o", folder.out});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(quiet.out.empty() && quiet.err.empty()) << quiet.out << quiet.err;
    const std::vector<uint8_t> expected = ObjectSpritesBytes(session.model);
    EXPECT_EQ(testing::readAll(folder.out), std::string(expected.begin(), expected.end()));

    const ProgramRun verbose = zorp({"export", folder.project, "object-prg", "-o", folder.out, "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_TRUE(verbose.out.empty()) << verbose.out;
    EXPECT_NE(verbose.err.find(folder.out), std::string::npos) << verbose.err;
    EXPECT_TRUE(fs::exists(folder / "out.BAK")) << "the old output is kept as the window keeps it";
}

TEST(ExportCommand, EveryFailureGivesOneLineNamingTheFileAndLeavesNoOutput)
{
    ProjectFolder folder;
    writeFile(folder / "garbage.zorp", "{\"format\": \"something else\"}");
    writeFile(folder / "garbage.png", "not a picture at all");
    Session noTable = twoObjects();
    noTable.tableFields.fg_seltab = "Table 9";
    SaveProject(folder / "notable.zorp", noTable, qtPngCoder());
    Session badColour = twoObjects();
    badColour.browser.ob_ecol = "21";
    SaveProject(folder / "badcolour.zorp", badColour, qtPngCoder());
    Session nine = twoObjects();
    nine.model.current().frameCount = 0;
    for (int i = 0; i < 9; ++i)
        CreateSprite(nine.model, 24 * i, 0, FrameDefaults{});
    CopyObject(nine.model, nine.picture.view(), StoreSettings{});
    SaveProject(folder / "nine.zorp", nine, qtPngCoder());
    fs::create_directory(folder / "folder");
    // a copy of the program with no displayer beside it, run from a folder without one
    fs::create_directory(folder / "alone");
    fs::copy_file(ZORP_PROGRAM, folder / "alone/zorp");
    fs::create_directory(folder / "long");
    writeFile(folder / "long/disp.prg", std::string(300, '\x01'));

    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string named;    // the file the message names
        const char* reason;   // part of the message
        std::string program = ZORP_PROGRAM;
        std::string directory = {};
    };
    const std::string& project = folder.project;
    const std::string& out = folder.out;
    const std::vector<Row> rows = {
        {"no such project", {"export", folder / "none.zorp", "bank", "-o", out}, folder / "none.zorp", "No such file"},
        {"not a project", {"export", folder / "garbage.zorp", "bank", "-o", out}, folder / "garbage.zorp", "cannot be opened"},
        {"a folder as the project", {"export", folder / "folder", "bank", "-o", out}, folder / "folder", ""},
        {"no such object", {"export", project, "sprites", "-o", out, "--object", "3"}, project, "has no object 3: it has 2"},
        {"no such table", {"export", project, "table", "-o", out, "--table", "7"}, project, "has no table 7"},
        {"no table selected", {"export", folder / "notable.zorp", "table", "-o", out}, folder / "notable.zorp",
         "no table selected"},
        {"no such picture", {"export", project, "bank", "-o", out, "--picture", folder / "none.png"}, folder / "none.png", ""},
        {"a bad picture", {"export", project, "bank", "-o", out, "--picture", folder / "garbage.png"}, folder / "garbage.png",
         ""},
        {"no displayer anywhere", {"export", project, "object-prg", "-o", out}, "disp.prg", "Can't locate displayer file",
         folder / "alone/zorp", folder / "folder"},
        {"a displayer too long", {"export", project, "object-prg", "-o", out}, folder / "long/disp.prg", "300 bytes",
         ZORP_PROGRAM, folder / "long"},
        {"a fonts colour that is none", {"export", folder / "badcolour.zorp", "fonts-prg", "-o", out}, out,
         "not a C64 colour"},
        {"a BASIC program of 9 sprites", {"export", folder / "nine.zorp", "basic", "-o", out}, out, "8"},
        {"an object program of 9 sprites on one line", {"export", folder / "nine.zorp", "object-prg", "-o", out}, out,
         "9 sprites cross line 51"},
        {"a folder in the way", {"export", project, "bank", "-o", folder / "folder"}, folder / "folder", "a folder"},
        {"no such output folder", {"export", project, "bank", "-o", folder / "none/out"}, folder / "none/out", ""},
        {"the project as the output", {"export", project, "bank", "-o", project}, project, "the project file itself"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = fs::last_write_time(project);
        const ProgramRun run = testing::runWithoutDisplay(row.program, row.arguments, row.directory);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("zorp: ")) << run.err;
        EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(folder / "none"));
        EXPECT_EQ(fs::last_write_time(project), before);
        for (const auto& entry : fs::directory_iterator(folder.path))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
    }
}

TEST(ExportCommand, AFailedExportLeavesTheOldOutputAsItWas)
{
    ProjectFolder folder;
    writeFile(folder.out, "the previous export");
    const ProgramRun run = zorp({"export", folder.project, "sprites", "-o", folder.out, "--object", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(testing::readAll(folder.out), "the previous export");
    EXPECT_FALSE(fs::exists(folder / "out.BAK"));
}

}  // namespace
}  // namespace zorp
