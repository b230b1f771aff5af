#include "cli/CommandLine.h"

#include "cli/CommandPictures.h"
#include "cli/ExportFormats.h"
#include "cli/PictureStore.h"
#include "document/PicturePng.h"
#include "document/ProjectFile.h"
#include "document/SaveFile.h"
#include "document/Version.h"
#include "model/Objects.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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

// A wrong command line: the message says what is wrong; the usage follows it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

// One line, whatever the message held.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void printError(const std::string& message) { std::fprintf(stderr, "zorp: %s\n", oneLine(message).c_str()); }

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
};

// A file name as the system spells it.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

int positiveNumber(const QCommandLineParser& parser, const QString& name)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 1)
        throw UsageError("--" + name.toStdString() + " wants a number from 1 on, not \"" +
                         parser.value(name).toStdString() + "\"");
    return value;
}

// Reads "zorp export PROJECT FORMAT -o OUT [options]" (the program name first); throws UsageError.
ExportRequest ParseExport(const QStringList& arguments, bool& helpAsked)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "");
    const QCommandLineOption output({"o", "output"}, "", "OUT");
    const QCommandLineOption object("object", "", "N");
    const QCommandLineOption table("table", "", "N");
    const QCommandLineOption picture("picture", "", "FILE");
    const QCommandLineOption noMove("no-move00", "");
    const QCommandLineOption verbose("verbose", "");
    const QCommandLineOption scale("scale", "", "N");
    parser.addOptions({help, output, object, table, picture, noMove, verbose, scale});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText().toStdString());
    helpAsked = parser.isSet(help);
    if (helpAsked)
        return {};

    const QStringList positional = parser.positionalArguments();  // "export", PROJECT, FORMAT
    if (positional.size() < 3)
        throw UsageError(positional.size() < 2 ? "export wants a project file and a format" : "export wants a format");
    if (positional.size() > 3)
        throw UsageError("export takes one project and one format, not also \"" + positional[3].toStdString() + "\"");
    ExportRequest request;
    request.project = localPath(positional[1]);
    request.format = FindExportFormat(positional[2].toStdString());
    if (request.format == nullptr)
        throw UsageError("there is no format \"" + positional[2].toStdString() + "\"");
    for (const QCommandLineOption& once : {output, object, table, picture, scale})
        if (parser.values(once.names().constLast()).size() > 1)
            throw UsageError("--" + once.names().constLast().toStdString() + " is given more than once");
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        throw UsageError("export wants the file to write: -o OUT");
    request.output = localPath(parser.value(output));
    if (parser.isSet(object))
        request.object = positiveNumber(parser, "object");
    if (parser.isSet(table))
        request.table = positiveNumber(parser, "table");
    if (parser.isSet(picture))
        request.picture = localPath(parser.value(picture));
    if (parser.isSet(scale)) {
        request.scale = positiveNumber(parser, "scale");
        if (request.scale != 1 && request.scale != 2 && request.scale != 4)
            throw UsageError("--scale wants 1, 2 or 4, not \"" + parser.value(scale).toStdString() + "\"");
    }
    request.moveToOrigin = !parser.isSet(noMove);
    request.verbose = parser.isSet(verbose);
    return request;
}

// The folders the window looks for displayers in: the start directory, then the program's own folder.
std::vector<std::string> DisplayerFolders()
{
    std::vector<std::string> folders;
    std::error_code error;
    const fs::path start = fs::current_path(error);
    if (!error)
        folders.push_back(start.string());
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path().string());
    return folders;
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
    PngCoder png = projectPngCoder();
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

// "--picture": every stored object converted again from the new picture, as a store in the window does it.
void StoreAgain(Session& session, const std::string& path)
{
    Picture picture;
    try {
        picture = LoadPictureForCommand(path);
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
    printError("converted again from " + inQuotes(path) + ": the zoom-editor edits of object" +
               (replaced.size() > 1 ? "s " : " ") + names + " were replaced");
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
    if (sameFile(request.output, request.project))
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": that is the project file itself");
    if (!request.picture.empty() && sameFile(request.output, request.picture))
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": that is the picture itself");

    // The project's pictures are PNG, which Qt reads without a plugin: without --picture no image plugin is
    // looked for or loaded, which would cost more than the whole export.
    if (request.picture.empty())
        QCoreApplication::setLibraryPaths({});
    Session session = ReadSession(request.project, !request.picture.empty());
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
    if (request.object > 0)
        SwitchObject(model, request.object - 1);  // as the object selector does: the drawing order follows

    DisplayerImage image{};
    if (request.format->displayer != nullptr)
        image = ReadDisplayerFile(request.format->displayer);
    ExportResult result;
    try {
        result = ExportBytes(*request.format, session, choice, image);
        if (result.isPicture)
            result.bytes = PngBytesForCommand(result.picture);
    } catch (const std::exception& error) {
        throw CommandFailure("Cannot export to " + inQuotes(request.output) + ": " + error.what());
    }
    BuildFileOps ops;
    saveFileSafely(request.output, result.bytes, ops);
    if (request.verbose) {
        std::fprintf(stderr, "zorp: wrote %zu bytes (%s) to %s\n", result.bytes.size(), request.format->name,
                     inQuotes(request.output).c_str());
        if (!result.notice.empty())
            printError(result.notice);
    }
    return ExitDone;
}

int RunExportCommand(const QStringList& arguments)
{
    try {
        bool helpAsked = false;
        const ExportRequest request = ParseExport(arguments, helpAsked);
        if (helpAsked) {
            std::fputs(UsageText().c_str(), stdout);
            return ExitDone;
        }
        return RunExport(request);
    } catch (const UsageError& error) {
        printError(error.what());
        std::fputs(UsageText().c_str(), stderr);
        return ExitUsage;
    } catch (const std::exception& error) {
        printError(error.what());
        return ExitFailed;
    }
}

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

std::string UsageText()
{
    std::string text =
        "Usage:\n"
        "  zorp                     the window, as a fresh start\n"
        "  zorp PROJECT.zorp        the window with the project open\n"
        "  zorp export PROJECT.zorp FORMAT -o OUT [--object N] [--table N] [--picture FILE] [--no-move00]\n"
        "                           [--scale N] [--verbose]\n"
        "                           writes one export of the project, the same bytes as the window's export,\n"
        "                           with no window and no display\n"
        "  zorp --help | --version\n"
        "\n"
        "Export options:\n"
        "  -o, --output OUT   the file to write; an old one is kept as its .BAK\n"
        "  --object N         the object, numbered as in the object selector (1 is the first);\n"
        "                     default: the project's current object\n"
        "  --table N          the value table 1..6; default: the project's current table\n"
        "  --picture FILE     first convert every stored object again from FILE, with the project's frames,\n"
        "                     rules, layers and store option; the objects whose edits were replaced are named\n"
        "  --no-move00        positions on the picture, as with \"Move to (0,0)\" unchecked\n"
        "  --scale N          png-view and png-sheet at 1x, 2x or 4x (default 1)\n"
        "  --verbose          say what was written\n"
        "\n"
        "Formats:\n";
    for (const ExportFormatInfo& info : ExportFormatList()) {
        std::string name = info.name;
        name.resize(std::max<size_t>(name.size() + 1, 15), ' ');
        text += "  " + name + info.summary + "\n";
    }
    text +=
        "\n"
        "The displayers are looked for in the current directory, then beside the zorp program.\n"
        "Exit status: 0 done; 1 failed, with one line on stderr naming the file and the reason;\n"
        "2 wrong arguments, with this text on stderr.\n";
    return text;
}

std::optional<int> RunCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::fputs(UsageText().c_str(), stdout);
        return ExitDone;
    }
    if (first == "--version" || first == "-v") {
        std::printf("ZORP %s\n", ZorpVersion);
        return ExitDone;
    }
    if (first == "export")
        return RunExportCommand(argumentList(argc, argv));
    // Double-dash options are never the window's (Qt's own options have one dash).
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--")) {
            printError(std::string("unknown option \"") + argv[i] + "\"");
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
            printError(argument.starts_with("-") ? "unknown option \"" + argument + "\""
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
