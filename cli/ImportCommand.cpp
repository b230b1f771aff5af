/*
 * Adds the sprites of a file to a project and writes the result as a project file. parseImport
 * turns the arguments into a checked request; RunImportCommand then opens the project, reads the
 * file, imports into the session in memory and saves. Saving comes after the steps that can refuse
 * the file, so a refused import writes no output.
 */
#include "cli/ImportCommand.h"

#include "cli/CommandCodecs.h"
#include "cli/CommandFrame.h"
#include "cli/CommandOptions.h"
#include "document/ProjectFile.h"
#include "document/SaveFile.h"
#include "export/SpriteImport.h"
#include "model/Convert.h"

#include <cstdio>
#include <stdexcept>

namespace zorp {

namespace {

// Text that is no number, or a number outside 0..15, counts as colour 0 instead of stopping the
// import: "7" gives 7, "16" gives 0.
int multicolourFrom(const std::string& text)
{
    int colour = 0;
    return tryStrToInt(text, colour) && colour >= 0 && colour <= 15 ? colour : 0;
}

struct ImportRequest {
    std::string project;
    std::string file;
    std::string output;
    SpriteRecordSize size = SpriteRecordSize::ByLength;
};

ImportRequest parseImport(const std::vector<std::string>& arguments)
{
    CommandOptions parser({{{"o", "output"}, true}, {{"sprite-size"}, true}});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    const std::vector<std::string>& positional = parser.positionalArguments();  // "import", PROJECT, FILE
    if (positional.size() != 3)
        throw UsageError("import wants a project file and a file of sprites");
    // value() gives the last one of a repeated option, so without this check an earlier -o would
    // be dropped silently.
    for (const char* once : {"output", "sprite-size"})
        if (parser.values(once).size() > 1)
            throw UsageError("--" + std::string(once) + " is given more than once");
    if (!parser.isSet("output") || parser.value("output").empty())
        throw UsageError("import wants the project file to write: -o OUT");
    // size is not listed and keeps its default, ByLength, unless --sprite-size is given.
    ImportRequest request{positional[1], positional[2], parser.value("output")};
    if (parser.isSet("sprite-size")) {
        const std::string value = parser.value("sprite-size");
        if (value != "63" && value != "64")
            throw UsageError("--sprite-size wants 63 or 64, not \"" + value + "\"");
        request.size = value == "63" ? SpriteRecordSize::Short63 : SpriteRecordSize::Full64;
    }
    return request;
}

}  // namespace

int RunImportCommand(const std::vector<std::string>& arguments)
{
    return RunCommand([&] {
        const ImportRequest request = parseImport(arguments);
        Session session = OpenProject(request.project, CommandPngCoder());
        const FileBytes file = ReadImportFile(request.file);
        if (!file.error.empty())
            throw std::runtime_error(file.error + " Nothing was imported.");
        ImportSettings settings;
        settings.multicolour2 = multicolourFrom(session.shared.D026col);  // pair %11, as the window's import
        settings.multicolour3 = multicolourFrom(session.shared.D025col);  // pair %01
        settings.recordSize = request.size;
        // Takes the same bytes, file name and size as the import below, so that the closing
        // message describes the reading actually used.
        const SpriteFileLayout layout = SpriteFileLayoutOf(file.bytes, request.file, request.size);
        const ImportResult result = ImportSprites(session.model, file.bytes, request.file, settings);
        if (!result.ok())
            throw std::runtime_error(result.error + " Nothing was imported.");
        const std::string text = WriteProject(session, CommandPngCoder());
        for (const std::string& note :
             saveFileSafely(request.output, std::vector<uint8_t>(text.begin(), text.end()), systemFileOps(), BackupStyle::Project))
            PrintCommandMessage(note);
        // Told when the length alone decided and another size fits too. For example, 4032 bytes
        // are 63 sprites of 64 bytes or 64 of 63; the message names the option for the size that
        // was not used.
        if (request.size == SpriteRecordSize::ByLength && !layout.otherReading.empty())
            PrintCommandMessage("\"" + request.file + "\" was read as " + std::to_string(result.count) + " sprites of " +
                      std::to_string(layout.recordSize) + " bytes; it also reads as " + layout.otherReading +
                      " (--sprite-size " + std::to_string(layout.recordSize == SpriteBytes ? 63 : 64) + ")");
        return ExitDone;
    });
}

}  // namespace zorp
