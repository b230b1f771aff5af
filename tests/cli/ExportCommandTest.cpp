// The built zorp run as a build runs it: no display, exit statuses, messages, and no output after a failure.
#include "cli/CommandOptions.h"
#include "cli/ExportFormats.h"
#include "document/ProjectFile.h"
#include "export/SpriteFiles.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include "support/RunProgram.h"
#include "widgets/PictureImage.h"
#include "support/TempFolder.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zorp {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

using Folder = testing::TempFolder;

ProgramRun zorp(const std::vector<std::string>& arguments, const std::string& directory = {})
{
    return testing::runWithoutDisplay(ZORP_PROGRAM, arguments, directory);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PcColor has red in its lowest byte while the words of a Picture are ARGB, which is why pixels
// go through argbFromPc and the colour rules take this value as it is.
constexpr PcColor Red = 0x0000FF;

// A picture of `width` x 42 pixels, white with a red block at (x, 0) of 24 x 21.
Picture redBlock(int width, int x)
{
    std::vector<uint32_t> words(static_cast<size_t>(width) * 42, argbFromPc(White));
    // The second bound on c cuts the block off at the right edge, so it can't run on into the next
    // row. With width 96 and x 24 the block covers columns 24 to 47 of rows 0 to 20, and the lower
    // half of the picture stays white.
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
    // Replaces the frames of the current object and stores it from the picture. The picture must
    // therefore be set before the first call, and CreateNewObject must come between the two calls,
    // or the second would design "Left" again.
    auto design = [&](int frames) {
        model.current().frameCount = 0;
        for (int i = 0; i < frames; ++i) {
            // The frames stand side by side, 24 pixels apart: frame 0 covers columns 0 to 23,
            // frame 1 columns 24 to 47, frame 2 columns 48 to 71. The red block at column 24 thus
            // lies exactly under frame 1 of both objects.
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

// Counts line ends, not lines of text: a message without its final newline counts as 0, so a test
// that expects 1 also asks for that newline.
int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ExportCommand, HelpListsEveryFormatAndVersionAnswers)
{
    const ProgramRun help = zorp({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    // The two spaces before the name and the one after it tie the match to an entry of the list. "
    // bank " is not found in "  acme-bank ", so a format can't pass on the strength of a longer
    // name that contains its own.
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
    // The test creates neither "p.zorp" nor "a.png", and the rows still expect status 2 and not
    // the status 1 of a file that can't be read: the arguments are judged before a file is opened.
    // The number rows hold forms that C's own conversions would let through, a leading space, a
    // plus sign and a hex prefix, and 99999999999, which does not fit 32 bits.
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
        {{"reduce"}, "reduce wants a picture to read"},
        {{"reduce", "a.png"}, "reduce wants the file to write: -o OUT.png"},
        {{"reduce", "a.png", "b.png", "-o", out}, "not also \"b.png\""},
        {{"reduce", "a.png", "-o", out, "--palette", "vice"}, "--palette wants zorp, pepto or colodore, not \"vice\""},
        {{"reduce", "a.png", "-o", out, "--distance", "lab"}, "--distance wants ciede2000 or rgb"},
        {{"reduce", "a.png", "-o", out, "--dither", "bayer3"}, "bayer8 or floyd-steinberg, not \"bayer3\""},
        {{"reduce", "a.png", "-o", out, "--strength", "101"}, "--strength wants a number from 0 to 100, not \"101\""},
        {{"reduce", "a.png", "-o", out, "--dither", "none", "--dither", "bayer2"}, "--dither is given more than once"},
        {{"export", "p.zorp", "bank", "-o", out, "--object", " 1"}, "--object wants a number from 1 on, not \" 1\""},
        {{"export", "p.zorp", "bank", "-o", out, "--object", "+1"}, "not \"+1\""},
        {{"export", "p.zorp", "bank", "-o", out, "--table", "0x1"}, "not \"0x1\""},
        {{"export", "p.zorp", "bank", "-o", out, "--object", "99999999999"}, "not \"99999999999\""},
        {{"export", "p.zorp", "bank", "-o", out, "--scale", "2"}, "--scale is for png-view and png-sheet, not for bank"},
        {{"--version", "extra"}, "--version takes nothing more, not \"extra\""},
        {{"--help", "extra"}, "--help takes nothing more"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ProgramRun run = zorp(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(run.err.starts_with("zorp: ")) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        // The newline in front means that the usage starts on a line of its own after the message,
        // and doesn't just occur somewhere inside it.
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
    // An empty folder rules out more than the output itself: a temporary file or a backup left by
    // the failed run would show here as well.
    EXPECT_TRUE(fs::is_empty(folder.path));
}

// A folder with a project, the built displayers beside the program; the output is "out".
struct ProjectFolder : Folder {
    // The base class is built before the members, so the folder already exists when these two
    // paths are formed, and the project is saved in the constructor's body once its path is set.
    // Only the project is written; "out" is just a path, which lets tests check that no output
    // appeared.
    std::string project = *this / "work.zorp";
    std::string out = *this / "out";
    explicit ProjectFolder(const Session& session = twoObjects()) { SaveProject(project, session, qtPngCoder()); }
};

TEST(ExportCommand, SucceedsQuietlyUnlessVerbose)
{
    ProjectFolder folder;
    // The expected bytes are made from the project as read back from its file, the same input the
    // program gets, and not from the session that was saved.
    const Session session = OpenProject(folder.project, qtPngCoder());
    const ProgramRun quiet = zorp({"export", folder.project, "sprites", "-o", folder.out});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(quiet.out.empty() && quiet.err.empty()) << quiet.out << quiet.err;
    const std::vector<uint8_t> expected = ObjectSpritesBytes(session.model);
    EXPECT_EQ(testing::readAll(folder.out), std::string(expected.begin(), expected.end()));

    // This run writes to the same path as the one before it, so there is an old output to be kept
    // as "out.BAK". What --verbose has to say goes to standard error, and standard output stays
    // empty.
    const ProgramRun verbose = zorp({"export", folder.project, "object-prg", "-o", folder.out, "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_TRUE(verbose.out.empty()) << verbose.out;
    EXPECT_NE(verbose.err.find(folder.out), std::string::npos) << verbose.err;
    EXPECT_TRUE(fs::exists(folder / "out.BAK")) << "the old output is kept as the window keeps it";
}

// An export starts as fast as a plain C program: it loads no Qt library (the window and the picture files do),
// and writing a PNG loads no image plugin.
// An object export codes no picture: neither Qt nor libpng nor giflib is loaded for it.
TEST(ExportCommand, AnExportLoadsNoLibraryItDoesNotUse)
{
    ProjectFolder folder;
    ::setenv("LD_DEBUG", "libs", 1);
    // With LD_DEBUG set to "libs" the dynamic loader reports on standard error each library it
    // searches for. The program inherits the variable, which is why it is set just around these
    // two runs and why their standard error is not expected to be empty.
    const ProgramRun run = zorp({"export", folder.project, "object-prg", "-o", folder.out});
    const ProgramRun png = zorp({"export", folder.project, "png-view", "-o", folder.out});
    ::unsetenv("LD_DEBUG");
    EXPECT_EQ(run.status, 0) << run.err;
    // Proves that the loader's report was captured. Without it the searches for unwanted names
    // would also succeed on an empty text.
    EXPECT_NE(run.err.find("libc.so"), std::string::npos) << "the loader's list of libraries";
    for (const char* unused : {"libQt6", "libpng", "libgif", "libz.so"})
        EXPECT_EQ(run.err.find(unused), std::string::npos) << unused << "\n" << run.err;
    EXPECT_EQ(png.status, 0) << png.err;
    // Qt keeps its picture plugins in a folder named "imageformats", so a plugin that was looked
    // for would leave that word in the report.
    EXPECT_EQ(png.err.find("imageformats"), std::string::npos) << "a PNG is written with no image plugin";
}

TEST(ExportCommand, EveryFailureGivesOneLineNamingTheFileAndLeavesNoOutput)
{
    ProjectFolder folder;
    writeFile(folder / "garbage.zorp", "{\"format\": \"something else\"}");
    writeFile(folder / "garbage.png", "not a picture at all");
    // whole PNG chunks, but image data that is no zlib stream: the decoder's own lines must not reach stderr
    const std::optional<std::vector<uint8_t>> broken = DecodeBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAQAAAABCAMAAADO4v//AAAABlBMVEX/AAAA/wDSh+9xAAAAEElEQVRnYXJiYWdlLW5vdC16bGlinTtYuwAAAABJRU5ErkJggg==");
    writeFile(folder / "broken.png", std::string(broken->begin(), broken->end()));
    // The project's tables are as they were; just the selected name is one that matches none of
    // them. Exporting a table without --table then has nothing to fall back on.
    Session noTable = twoObjects();
    noTable.tableFields.fg_seltab = "Table 9";
    SaveProject(folder / "notable.zorp", noTable, qtPngCoder());
    Session nine = twoObjects();
    // Empties "Right" and gives it nine frames in one row, from x = 0 to x = 192, all at y = 0.
    // That is one more than the eight sprites the C64 has, and as they share their lines the
    // object displayer can't show them either.
    nine.model.current().frameCount = 0;
    for (int i = 0; i < 9; ++i)
        CreateSprite(nine.model, 24 * i, 0, FrameDefaults{});
    CopyObject(nine.model, nine.picture.view(), StoreSettings{});
    SaveProject(folder / "nine.zorp", nine, qtPngCoder());
    // Serves three rows: as a project that is a folder, as an output that is a folder, and as a
    // start directory that holds no displayer.
    fs::create_directory(folder / "folder");
    // a copy of the program with no displayer beside it, run from a folder without one
    fs::create_directory(folder / "alone");
    // Displayers are looked for in the start directory and beside the program. The built program
    // has them beside it, so only a copy in a folder of its own can fail to find one.
    fs::copy_file(ZORP_PROGRAM, folder / "alone/zorp");
    fs::create_directory(folder / "long");
    // The built program has a usable disp.prg beside it, yet the row expects a message about this
    // one: the start directory comes first, and a bad file there is an error and not a reason to
    // look further.
    writeFile(folder / "long/disp.prg", std::string(300, '\x01'));

    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string named;    // the file the message names
        // An empty reason matches whatever is printed, since find("") gives 0; such a row checks
        // the named file but not the wording.
        const char* reason;   // part of the message
        // Just the two displayer rows set these last two fields; the others run the built program
        // with no directory given.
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
        {"a PNG the decoder gives up on", {"export", project, "bank", "-o", out, "--picture", folder / "broken.png"},
         folder / "broken.png", ""},
        {"no displayer anywhere", {"export", project, "object-prg", "-o", out}, "disp.prg", "Can't locate displayer file",
         folder / "alone/zorp", folder / "folder"},
        {"a displayer too long", {"export", project, "object-prg", "-o", out}, folder / "long/disp.prg", "300 bytes",
         ZORP_PROGRAM, folder / "long"},
        {"a BASIC program of 9 sprites", {"export", folder / "nine.zorp", "basic", "-o", out}, out, "8"},
        {"an object program of 9 sprites on one line", {"export", folder / "nine.zorp", "object-prg", "-o", out}, out,
         "9 sprites cross line 51"},
        {"a folder in the way", {"export", project, "bank", "-o", folder / "folder"}, folder / "folder", "a folder"},
        {"no such output folder", {"export", project, "bank", "-o", folder / "none/out"}, folder / "none/out", ""},
        {"the project as the output", {"export", project, "bank", "-o", project}, project, "the project file itself"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken anew for each row, because one row names the project as its output and must leave
        // it as it was.
        const auto before = fs::last_write_time(project);
        const ProgramRun run = testing::runWithoutDisplay(row.program, row.arguments, row.directory);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_TRUE(run.err.starts_with("zorp: ")) << run.err;
        EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
        // The row that writes to "none/out" must not create the missing folder on the way.
        EXPECT_FALSE(fs::exists(folder / "none"));
        EXPECT_EQ(fs::last_write_time(project), before);
        // Hidden names count as leftovers of an unfinished write, so a failure has to remove its
        // temporary files too and not just leave "out" unwritten.
        for (const auto& entry : fs::directory_iterator(folder.path))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
    }
}

TEST(ExportCommand, APictureSaysWhatEachObjectLeftOutAndStrictFailsOnIt)
{
    ProjectFolder folder;
    // Grey, which no rule takes, under frame 1 of both objects and under frame 2 of "Right".
    Picture grey = redBlock(96, 24);
    // The pixels are copied out so that some can be changed; 96 * 42 words are the whole picture.
    std::vector<uint32_t> words(grey.bits(), grey.bits() + 96 * 42);
    // Five pixels in column 30, rows 5 to 9. Column 30 lies in columns 24 to 47, under frame 1,
    // which both objects have.
    for (int y = 5; y < 10; ++y)
        words[static_cast<size_t>(y * 96 + 30)] = argbFromPc(0x808080);
    // Two pixels in row 3, columns 50 and 51, under frame 2. "Left" ends at column 47, so it
    // misses 5 pixels, while "Right" misses 5 + 2 = 7. The messages count frames from 0.
    words[3 * 96 + 50] = words[3 * 96 + 51] = argbFromPc(0x808080);
    ASSERT_TRUE(imageFromPicture(Picture(96, 42, std::move(words))).save(QString::fromStdString(folder / "grey.png")));
    ASSERT_TRUE(imageFromPicture(redBlock(96, 24)).save(QString::fromStdString(folder / "same.png")));
    const std::string lines = "zorp: object 1 \"Left\": 5 pixels matched no colour rule in frame 1\n"
                              "zorp: object 2 \"Right\": 7 pixels matched no colour rule in frames 1 and 2\n";

    const ProgramRun counted = zorp({"export", folder.project, "bank", "-o", folder.out, "--picture", folder / "grey.png"});
    EXPECT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(counted.err, lines);
    EXPECT_TRUE(fs::exists(folder.out));
    // Without this the strict run's check would find the file of the run before it.
    fs::remove(folder.out);

    const ProgramRun strict =
        zorp({"export", folder.project, "bank", "-o", folder.out, "--picture", folder / "grey.png", "--strict"});
    EXPECT_EQ(strict.status, 1);
    // The total adds up the objects, 5 + 7 = 12, although the picture holds just 7 grey pixels:
    // the five under both objects count twice. The line for each object still comes before the
    // error.
    EXPECT_EQ(strict.err, lines + "zorp: Cannot export to \"" + folder.out + "\": 12 pixels matched no colour rule (--strict)\n");
    EXPECT_FALSE(fs::exists(folder.out)) << "nothing is written";

    // With --picture the objects are reported even when nothing was left out, which sets this run
    // apart from the one with --strict alone.
    const ProgramRun clean =
        zorp({"export", folder.project, "bank", "-o", folder.out, "--picture", folder / "same.png", "--strict"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.err, "zorp: object 1 \"Left\": every pixel matched a colour rule\n"
                         "zorp: object 2 \"Right\": every pixel matched a colour rule\n");
    // --strict alone checks the project's own picture and says nothing when nothing was left out.
    const ProgramRun alone = zorp({"export", folder.project, "bank", "-o", folder.out, "--strict"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(alone.err.empty()) << alone.err;
}

TEST(ExportCommand, ReduceFailsWithOneLineAndNoOutput)
{
    Folder folder;
    const ProgramRun missing = zorp({"reduce", folder / "none.png", "-o", folder / "out.png"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(lineCount(missing.err), 1) << missing.err;
    EXPECT_NE(missing.err.find(folder / "none.png"), std::string::npos) << missing.err;
    // The input is a good picture, so the next run can fail only because its output is the same
    // file.
    ASSERT_TRUE(imageFromPicture(redBlock(96, 24)).save(QString::fromStdString(folder / "in.png")));
    const ProgramRun itself = zorp({"reduce", folder / "in.png", "-o", folder / "in.png"});
    EXPECT_EQ(itself.status, 1);
    EXPECT_NE(itself.err.find("that is the picture itself"), std::string::npos) << itself.err;
    EXPECT_FALSE(fs::exists(folder / "out.png"));
}

// "-o -" writes the bytes to standard output, as command-line tools do; no file "-" appears.
TEST(ExportCommand, ADashWritesToStandardOutput)
{
    ProjectFolder folder;
    const Session session = OpenProject(folder.project, qtPngCoder());
    // The program runs inside the folder, so a file named "-" made by mistake would land where the
    // last check looks for it.
    const ProgramRun run = zorp({"export", folder.project, "sprites", "-o", "-"}, folder.path.string());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<uint8_t> expected = ObjectSpritesBytes(session.model);
    // The string is built from both iterators, because sprite data may hold zero bytes and a C
    // string would end at the first one.
    EXPECT_EQ(run.out, std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_FALSE(fs::exists(folder / "-"));
}

// A special file as the output is refused, and a link is followed and kept.
TEST(ExportCommand, TheOutputMustBeARegularFileOrALinkToOne)
{
    ProjectFolder folder;
    // A FIFO with no reader makes a plain open for writing wait, so the program has to look at the
    // type of the file before it opens it.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const ProgramRun fifo = zorp({"export", folder.project, "sprites", "-o", folder / "fifo"});
    EXPECT_EQ(fifo.status, 1);
    EXPECT_EQ(lineCount(fifo.err), 1) << fifo.err;
    EXPECT_NE(fifo.err.find("it is a FIFO, not a regular file"), std::string::npos) << fifo.err;
    // The FIFO must still be one: replacing it by a regular file, or moving it aside as a backup,
    // would break whatever uses it.
    EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(folder / "fifo.BAK"));

    writeFile(folder / "real.bin", "old");
    // The target is relative, so it is resolved from the folder of the link and not from the
    // directory the program runs in.
    fs::create_symlink("real.bin", folder / "link.bin");
    const ProgramRun link = zorp({"export", folder.project, "sprites", "-o", folder / "link.bin"});
    EXPECT_EQ(link.status, 0) << link.err;
    EXPECT_TRUE(fs::is_symlink(folder / "link.bin"));
    // The backup is made of the file the link leads to, and ".BAK" takes the place of its
    // extension: "real.bin" gives "real.BAK", not "link.BAK" or "real.bin.BAK".
    EXPECT_EQ(testing::readAll(folder / "real.BAK"), "old");
}

// Inputs that are no regular file are refused at once, never waited for; a folder is said to be one.
TEST(ExportCommand, AFifoAsProjectOrPictureIsRefusedWithoutWaiting)
{
    ProjectFolder folder;
    // Nothing opens the other end of these FIFOs, so a program that simply opened one for reading
    // would wait without end and the test would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder / "f.zorp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "f.png").c_str(), 0600), 0);
    fs::create_directory(folder / "dir.zorp");
    struct Row {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Row rows[] = {
        {{"export", folder / "f.zorp", "bank", "-o", folder.out}, "\"" + folder / "f.zorp" + "\" is not a regular file"},
        {{"export", folder.project, "bank", "-o", folder.out, "--picture", folder / "f.png"},
         "\"" + folder / "f.png" + "\" is not a regular file"},
        {{"export", folder / "dir.zorp", "bank", "-o", folder.out}, "\"" + folder / "dir.zorp" + "\" is a folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ProgramRun run = zorp(row.arguments);
        EXPECT_EQ(run.status, 1);
        // The whole of standard error is compared, so a second line or a different prefix fails as
        // well.
        EXPECT_EQ(run.err, "zorp: " + row.message + "\n");
        EXPECT_FALSE(fs::exists(folder.out));
    }
}

TEST(ExportCommand, AFailedExportLeavesTheOldOutputAsItWas)
{
    ProjectFolder folder;
    writeFile(folder.out, "the previous export");
    // The project has two objects, so asking for object 5 fails although the project, the format
    // and the output path are all good.
    const ProgramRun run = zorp({"export", folder.project, "sprites", "-o", folder.out, "--object", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(testing::readAll(folder.out), "the previous export");
    // No backup either: the old output was not moved aside for an export that never came about.
    EXPECT_FALSE(fs::exists(folder / "out.BAK"));
}

}  // namespace
}  // namespace zorp

// The spellings the commands accept, as Qt's own option parser read them before. Options may follow the files even
// where POSIXLY_CORRECT asks getopt to stop at the first file.
TEST(CommandOptions, ReadsTheSpellingsOfOptionsAndFiles)
{
    struct Row {
        std::vector<std::string> arguments;  // after "zorp"
        std::string output;                  // "" = not given
        std::vector<std::string> positional;
        bool verbose;
    };
    // A single dash may introduce a long name as well as a short one, and only the first "="
    // separates a value, so "--output=x=y" gives "x=y". A lone "-" is a file, and "--" ends the
    // options, so the "--verbose" and "-o" after it are files too. Given twice, the later value
    // wins here; it is the export command that refuses the repetition.
    const std::vector<Row> rows = {
        {{"a", "-o", "x"}, "x", {"a"}, false},
        {{"--output", "x", "a"}, "x", {"a"}, false},
        {{"--output=x=y", "a"}, "x=y", {"a"}, false},
        {{"-output", "x", "-verbose"}, "x", {}, true},
        {{"-o", "-", "a"}, "-", {"a"}, false},       // a value option takes the next argument, whatever it is
        {{"-o", "--verbose"}, "--verbose", {}, false},
        {{"-", "--", "--verbose", "-o"}, "", {"-", "--verbose", "-o"}, false},
        {{"-o", "x", "-o", "y"}, "y", {}, false},
    };
    // The plain pass has to come first, because the variable stays set from the second pass until
    // the end of the test.
    for (const bool posixlyCorrect : {false, true}) {
        if (posixlyCorrect)
            setenv("POSIXLY_CORRECT", "1", 1);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::PrintToString(row.arguments) + (posixlyCorrect ? " POSIXLY_CORRECT" : ""));
            // A new parser for each row, so nothing read from one row can show up in the next. The
            // first option has two names, takes a value and has "none" as its default; the second
            // is a plain flag.
            zorp::CommandOptions options({{{"o", "output"}, true, "none"}, {{"verbose"}}});
            std::vector<std::string> arguments{"zorp"};
            arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
            ASSERT_TRUE(options.parse(arguments)) << options.errorText();
            // The option is set as "-o" or "--output" and then asked for by the other name too:
            // both names must lead to one value. The default "none" comes back from value() but
            // does not make isSet() true.
            EXPECT_EQ(options.isSet("output"), !row.output.empty());
            EXPECT_EQ(options.value("o"), row.output.empty() ? "none" : row.output);
            EXPECT_EQ(options.positionalArguments(), row.positional);
            EXPECT_EQ(options.isSet("verbose"), row.verbose);
        }
    }
    unsetenv("POSIXLY_CORRECT");
}

TEST(CommandOptions, RefusesWrongOptions)
{
    // Unknown names are collected into one message, in their order and without a value attached to
    // them. A name is taken whole: "-ov" is the unknown option "ov", not "-o" with the value "v".
    // In the other messages the option keeps the dashes it was typed with, and even an empty
    // value, as in "-verbose=", is one too many for a flag.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"zorp", "--frob"}, "Unknown option 'frob'."},
        {{"zorp", "-x", "--y=1"}, "Unknown options: x, y."},
        {{"zorp", "--output"}, "Missing value after '--output'."},
        {{"zorp", "--verbose=yes"}, "Unexpected value after '--verbose'."},
        {{"zorp", "-verbose=", "a"}, "Unexpected value after '-verbose'."},
        {{"zorp", "a", "-o"}, "Missing value after '-o'."},
        {{"zorp", "--out", "x"}, "Unknown option 'out'."},  // getopt's prefixes are not names
        {{"zorp", "--verb=yes"}, "Unknown option 'verb'."},
        {{"zorp", "-ov", "-:x"}, "Unknown options: ov, :x."},
    };
    for (const auto& [arguments, error] : rows) {
        SCOPED_TRACE(error);
        zorp::CommandOptions options({{{"o", "output"}, true}, {{"verbose"}}});
        EXPECT_FALSE(options.parse(arguments));
        EXPECT_EQ(options.errorText(), error);
    }
}
