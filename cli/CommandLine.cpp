#include "cli/CommandLine.h"

#include "cli/CommandCodecs.h"
#include "cli/CommandFrame.h"
#include "cli/CommandOptions.h"
#include "cli/CommandPictures.h"
#include "cli/C64ShotCommand.h"
#include "cli/ExportFormats.h"
#include "cli/ImportCommand.h"
#include "cli/PictureStore.h"
#include "cli/ReduceCommand.h"
#include "designer/PictureReduction.h"
#include "document/ProjectFile.h"
#include "document/SaveFile.h"
#include "document/Version.h"
#include "model/Objects.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zorp {

namespace {

namespace fs = std::filesystem;

// A failed command: the message names the file and the reason.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }


struct ExportRequest {
    std::string project;
    const ExportFormatInfo* format = nullptr;
    std::string output;
    int object = 0;  // 1.., 0 = the project's current one
    int table = 0;   // 1..TableCount, 0 = the project's current one
    std::string picture;
    bool moveToOrigin = true;
    int scale = 1;  // png-view, png-sheet
    bool verbose = false;
    bool strict = false;  // any pixel a store leaves out fails the export
};

// The formats that are drawn at a scale.
bool FormatHasScale(const ExportFormatInfo& format)
{
    const std::string name = format.name;
    return name == "png-view" || name == "png-sheet";
}

// Plain decimal digits only: no "+", no spaces, no other base.
int positiveNumber(const CommandOptions& parser, const std::string& name)
{
    const std::string text = parser.value(name);
    int value = 0;
    if (!WholeNumber(text, value) || value < 1)
        throw UsageError("--" + name + " wants a number from 1 on, not \"" + text + "\"");
    return value;
}

// Reads "zorp export PROJECT FORMAT -o OUT [options]" (the program name first); throws UsageError.
ExportRequest ParseExport(const std::vector<std::string>& arguments, bool& helpAsked)
{
    CommandOptions parser({{{"h", "help"}},
                           {{"o", "output"}, true},
                           {{"object"}, true},
                           {{"table"}, true},
                           {{"picture"}, true},
                           {{"no-move00"}},
                           {{"verbose"}},
                           {{"scale"}, true},
                           {{"strict"}}});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    helpAsked = parser.isSet("help");
    if (helpAsked)
        return {};

    const std::vector<std::string>& positional = parser.positionalArguments();  // "export", PROJECT, FORMAT
    if (positional.size() < 3)
        throw UsageError(positional.size() < 2 ? "export wants a project file and a format" : "export wants a format");
    if (positional.size() > 3)
        throw UsageError("export takes one project and one format, not also \"" + positional[3] + "\"");
    ExportRequest request;
    request.project = positional[1];
    request.format = FindExportFormat(positional[2]);
    if (request.format == nullptr)
        throw UsageError("there is no format \"" + positional[2] + "\"");
    for (const char* once : {"output", "object", "table", "picture", "scale"})
        if (parser.values(once).size() > 1)
            throw UsageError("--" + std::string(once) + " is given more than once");
    if (!parser.isSet("output") || parser.value("output").empty())
        throw UsageError("export wants the file to write: -o OUT");
    request.output = parser.value("output");
    if (parser.isSet("object"))
        request.object = positiveNumber(parser, "object");
    if (parser.isSet("table"))
        request.table = positiveNumber(parser, "table");
    if (parser.isSet("picture"))
        request.picture = parser.value("picture");
    if (parser.isSet("scale")) {
        if (!FormatHasScale(*request.format))
            throw UsageError("--scale is for png-view and png-sheet, not for " + std::string(request.format->name));
        request.scale = positiveNumber(parser, "scale");
        if (request.scale != 1 && request.scale != 2 && request.scale != 4)
            throw UsageError("--scale wants 1, 2 or 4, not \"" + parser.value("scale") + "\"");
    }
    request.moveToOrigin = !parser.isSet("no-move00");
    request.verbose = parser.isSet("verbose");
    request.strict = parser.isSet("strict");
    return request;
}

// The folders the window looks for displayers in: the start directory, the program's own folder, then the
// installed share/zorp.
std::vector<std::string> DisplayerFolders()
{
    std::error_code error;
    const fs::path start = fs::current_path(error);
    const std::string startFolder = error ? std::string() : start.string();
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return displayerFolders(startFolder, error ? std::string() : program.parent_path().string());
}

DisplayerImage ReadDisplayerFile(const std::string& fileName)
{
    const std::vector<std::string> folders = DisplayerFolders();
    const DisplayerLoad load = loadDisplayerImage(folders, fileName);
    switch (load.status) {
    case DisplayerStatus::Ok:
        break;
    case DisplayerStatus::Missing: {
        std::string where;
        for (const std::string& folder : folders)
            where += (where.empty() ? "" : " nor in ") + inQuotes(folder);
        throw CommandFailure("Can't locate displayer file " + inQuotes(fileName) + ": it is neither in " + where);
    }
    case DisplayerStatus::TooLong:
        throw CommandFailure("The displayer file " + inQuotes(load.path) + " is " + std::to_string(load.length) +
                             " bytes long; a displayer may have at most " + std::to_string(DisplayerImageSize) + " bytes");
    }
    return load.image;
}

// The project; its pictures are decoded only when `pictures` (none of the exports reads them).
Session ReadSession(const std::string& path, bool pictures)
{
    PngCoder png = CommandPngCoder();
    if (!pictures)
        png.decode = nullptr;
    try {
        return OpenProject(path, png);
    } catch (const ProjectError& error) {
        throw CommandFailure(error.what());
    }
}

std::string objectName(const SpriteModel& model, int o)
{
    return std::to_string(o + 1) + " " + inQuotes(model.objects[static_cast<size_t>(o)].name);
}

// "--picture": every stored object converted again from the new picture, as a store in the window does it,
// after the reduction the project's picture had, when it had one.
void StoreAgain(Session& session, const std::string& path)
{
    Picture picture;
    try {
        picture = RepeatReduction(session.pictureSettings,
                                  LoadPictureForCommand(path));
    } catch (const std::runtime_error& error) {
        throw CommandFailure(error.what());
    }
    SpriteModel& model = session.model;
    const StoreSettings settings{static_cast<StoreOption>(session.designer.storeOption), session.designer.bc_cbvisible};
    std::vector<int> replaced;
    try {
        replaced = StoreAgainFromPicture(model, session.picture.view(), picture.view(), settings);
    } catch (const StoreRefused& error) {
        throw CommandFailure("Cannot convert again from " + inQuotes(path) + ": " + error.what());
    }
    session.picture = picture;
    if (replaced.empty())
        return;
    std::string names;
    for (const int o : replaced)
        names += (names.empty() ? "" : ", ") + objectName(model, o);
    PrintCommandMessage("converted again from " + inQuotes(path) + ": the zoom-editor edits of object" +
               (replaced.size() > 1 ? "s " : " ") + names + " were replaced");
}

// One line per stored object on what its store left out; with --strict any such pixel fails the export.
void ReportUnmatched(const Session& session, const ExportRequest& request)
{
    const BitmapView picture = session.picture.view();
    const StoreSettings settings{static_cast<StoreOption>(session.designer.storeOption), session.designer.bc_cbvisible};
    long total = 0;
    for (const ObjectUnmatched& object : UnmatchedOfStoredObjects(
             session.model, picture, PictureBackground(picture, session.pictureSettings.background), settings)) {
        if (!request.picture.empty() || !object.frames.empty())  // --strict alone names only what it fails on
            PrintCommandMessage(UnmatchedLine(session.model, object));
        total += TotalUnmatched(object.frames);
    }
    if (request.strict && total > 0)
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": " + std::to_string(total) +
                             (total == 1 ? " pixel" : " pixels") + " matched no colour rule (--strict)");
}

// The safe save as a build wants it: the temporary file, the backup and the rename as in the window, so a failed
// run leaves the old output or none and never a partial one, but no wait for the disk to confirm the bytes (a
// build makes its outputs again after a system crash, as it does a compiler's; that wait alone would cost more
// than the whole export).
class BuildFileOps : public FileOps {
public:
    int flush(int) override { return 0; }
};

// Two names for one existing file.
bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

int RunExport(const ExportRequest& request)
{
    const bool toStandardOutput = request.output == "-";
    if (!toStandardOutput && sameFile(request.output, request.project))
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": that is the project file itself");
    if (!toStandardOutput && !request.picture.empty() && sameFile(request.output, request.picture))
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": that is the picture itself");

    Session session = ReadSession(request.project, !request.picture.empty() || request.strict);
    SpriteModel& model = session.model;
    if (request.object > model.state.objectCount)
        throw CommandFailure(inQuotes(request.project) + " has no object " + std::to_string(request.object) + ": it has " +
                             std::to_string(model.state.objectCount));
    if (request.table > TableCount)
        throw CommandFailure(inQuotes(request.project) + " has no table " + std::to_string(request.table) + ": it has " +
                             std::to_string(TableCount));
    ExportChoice choice;
    choice.table = request.table > 0 ? request.table - 1 : SelectedTableIndex(session);
    if (choice.table < 0)
        throw CommandFailure(inQuotes(request.project) + " has no table selected (the table box holds " +
                             inQuotes(session.tableFields.fg_seltab) + "): choose one with --table N");
    choice.moveToOrigin = session.browser.ob_cb00 && request.moveToOrigin;
    choice.scale = request.scale;
    if (!request.picture.empty())
        StoreAgain(session, request.picture);
    if (!request.picture.empty() || request.strict)
        ReportUnmatched(session, request);
    if (request.object > 0)
        SwitchObject(model, request.object - 1);  // as the object selector does: the drawing order follows

    DisplayerImage image{};
    if (request.format->displayer != nullptr)
        image = ReadDisplayerFile(request.format->displayer);
    ExportResult result;
    try {
        if (request.format->format == ExportFormat::DiskAll)
            result = AllProgramsDisk(session, choice, fs::path(request.project).stem().string(), ReadDisplayerFile);
        else
            result = ExportBytes(*request.format, session, choice, image);
        if (result.isPicture)
            result.bytes = PngBytesForCommand(result.picture);
    } catch (const std::exception& error) {
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": " + error.what());
    }
    if (toStandardOutput) {
        if (std::fwrite(result.bytes.data(), 1, result.bytes.size(), stdout) != result.bytes.size() || std::fflush(stdout) != 0)
            throw CommandFailure(std::string("Cannot write to standard output: ") + std::strerror(errno));
    } else {
        BuildFileOps ops;
        for (const std::string& note : saveFileSafely(request.output, result.bytes, ops))
            PrintCommandMessage(note);
    }
    if (request.verbose) {
        std::fprintf(stderr, "zorp: wrote %zu bytes (%s) to %s\n", result.bytes.size(), request.format->name,
                     toStandardOutput ? "standard output" : inQuotes(request.output).c_str());
        if (!result.notice.empty())
            PrintCommandMessage(result.notice);
    } else if (request.format->format == ExportFormat::DiskAll && !result.notice.empty()) {
        PrintCommandMessage(result.notice);  // a program missing from the disk is worth a line even without --verbose
    }
    return ExitDone;
}

int RunExportCommand(const std::vector<std::string>& arguments)
{
    return RunCommand([&] {
        bool helpAsked = false;
        const ExportRequest request = ParseExport(arguments, helpAsked);
        if (helpAsked) {
            std::fputs(UsageText().c_str(), stdout);
            return ExitDone;
        }
        return RunExport(request);
    });
}

}  // namespace

std::string UsageText()
{
    std::string text =
        "Usage:\n"
        "  zorp                     the window, as a fresh start\n"
        "  zorp PROJECT.zorp        the window with the project open\n"
        "  zorp export PROJECT.zorp FORMAT -o OUT [--object N] [--table N] [--picture FILE] [--no-move00]\n"
        "                           [--scale N] [--verbose] [--strict]\n"
        "                           writes one export of the project, the same bytes as the window's export,\n"
        "                           with no window and no display\n"
        "  zorp import PROJECT.zorp FILE -o OUT.zorp [--sprite-size 63|64]\n"
        "                           \"Import sprites...\": the sprites of FILE as a new object of the project,\n"
        "                           saved as OUT.zorp (an old one is kept as OUT.zorp.bak); a length both sizes\n"
        "                           fit is read as 64-byte sprites unless --sprite-size says 63\n" +
        C64ShotUsageText() +
        ReduceUsageText() +
        "  zorp --help | --version\n"
        "\n"
        "Export options:\n"
        "  -o, --output OUT   the file to write; an old one is kept as its .BAK; \"-\" writes to standard output\n"
        "  Numbers are plain decimal digits.\n"
        "  --object N         the object, numbered as in the object selector (1 is the first);\n"
        "                     default: the project's current object\n"
        "  --table N          the value table 1..6; default: the project's current table\n"
        "  --picture FILE     first convert every stored object again from FILE, with the project's frames,\n"
        "                     rules, layers and store option, after the reduction to C64 colours the\n"
        "                     project's picture had; the objects whose edits were replaced are named, and\n"
        "                     each stored object gets one line on the pixels that matched no colour rule\n"
        "  --no-move00        positions on the picture, as with \"Move to (0,0)\" unchecked\n"
        "  --scale N          png-view and png-sheet at 1x, 2x or 4x (default 1)\n"
        "  --verbose          say what was written\n"
        "  --strict           fail, writing nothing, when a pixel matched no colour rule (neither the\n"
        "                     picture's background nor a rule of its frame)\n"
        "\n"
        "Formats:\n";
    for (const ExportFormatInfo& info : ExportFormatList()) {
        std::string name = info.name;
        name.resize(std::max<size_t>(name.size() + 1, 15), ' ');
        text += "  " + name + info.summary + "\n";
    }
    text +=
        "\n"
        "The displayers are looked for in the current directory, then beside the zorp program, then in\n"
        "share/zorp of the prefix zorp is installed under.\n"
        "The .prg formats run on the emulated C64 with zorp c64shot.\n"
        "Exit status: 0 done; 1 failed, with one line on stderr naming the file and the reason;\n"
        "2 wrong arguments, with this text on stderr.\n";
    return text;
}

std::optional<int> RunCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string first = argv[1];
    if (first == "--help" || first == "-h" || first == "--version" || first == "-v") {
        if (argc > 2) {
            PrintCommandMessage(first + " takes nothing more, not \"" + argv[2] + "\"");
            std::fputs(UsageText().c_str(), stderr);
            return ExitUsage;
        }
    }
    if (first == "--help" || first == "-h") {
        std::fputs(UsageText().c_str(), stdout);
        return ExitDone;
    }
    if (first == "--version" || first == "-v") {
        std::printf("ZORP %s\n", ZorpVersion);
        return ExitDone;
    }
    if (first == "export")
        return RunExportCommand(ArgumentList(argc, argv));
    if (first == "import")
        return RunImportCommand(ArgumentList(argc, argv));
    if (first == "c64shot")
        return RunC64ShotCommand(ArgumentList(argc, argv));
    if (first == "reduce")
        return RunReduceCommand(ArgumentList(argc, argv));
    // Double-dash options are never the window's (Qt's own options have one dash).
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--")) {
            PrintCommandMessage(std::string("unknown option \"") + argv[i] + "\"");
            std::fputs(UsageText().c_str(), stderr);
            return ExitUsage;
        }
    return std::nullopt;
}

WindowArguments WindowArgumentsFrom(int argc, char** argv)
{
    WindowArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("-") || !arguments.projectPath.empty()) {
            PrintCommandMessage(argument.starts_with("-") ? "unknown option \"" + argument + "\""
                                                 : "the window opens one project, not also \"" + argument + "\"");
            std::fputs(UsageText().c_str(), stderr);
            arguments.ok = false;
            return arguments;
        }
        arguments.projectPath = argument;
    }
    return arguments;
}

}  // namespace zorp
