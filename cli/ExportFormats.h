// The command line's export formats: one name per window export, each giving exactly the bytes that export writes.
#pragma once
#include "document/Session.h"
#include "export/DisplayerImage.h"
#include "export/ExportInput.h"
#include "export/Pictures.h"
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

// The window's binary exports, and ByName for the source, BASIC and PNG exports that export/Formats makes by name.
enum class ExportFormat { Bank, Map, Sprites, PosCol, ObjectPrg, FontsPrg, Table, TablePrg, AnimPrg, ByName };

struct ExportFormatInfo {
    ExportFormat format;
    const char* name;       // the command line's name: "object-prg"
    const char* summary;    // one line for the help: "the object with its displayer (.prg, SYS6656)"
    const char* displayer;  // the displayer file the export puts in front, or nullptr
};

// Every format, in the order the help lists them.
const std::vector<ExportFormatInfo>& ExportFormatList();

// The format of that name, or nullptr.
const ExportFormatInfo* FindExportFormat(std::string_view name);

// An export that cannot be made; the message says why, the caller names the file.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExportResult {
    std::vector<uint8_t> bytes;
    PixelImage picture;      // png-view, png-sheet: the pixels, which the caller codes as PNG
    bool isPicture = false;
    std::string notice;      // what the window would tell after saving (part of the object left out), or empty
};

// The bytes the window's export writes for the session's current object and the chosen table, with the settings
// the session holds (the fonts panel's colour and filter, "Offset between sprites", "Sprites"); the choice's fonts
// colour is not read. `image` is the displayer image of formats that have one. Refused as the window refuses: a fonts colour or a sprite offset that
// is no number, a fonts colour outside 0..15, an object that needs more characters than a character set holds.
ExportResult ExportBytes(const ExportFormatInfo& format, const Session& session, const ExportChoice& choice,
                         const DisplayerImage& image);

}  // namespace zorp
