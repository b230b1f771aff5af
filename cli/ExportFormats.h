// The command line's export formats: one name per window export, each giving exactly the bytes that export writes.
#pragma once
#include "export/DisplayerImage.h"
#include "model/SpriteModel.h"
#include "tables/ValueTable.h"
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

enum class ExportFormat { Bank, Map, Sprites, PosCol, ObjectPrg, FontsPrg, Table, TablePrg };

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

// What the window's controls hold for the exports, as a project keeps them.
struct ExportSettings {
    bool moveToOrigin = true;            // "Move to (0,0)"
    bool fontsSelectedColorOnly = true;  // the fonts panel's "Selected color only"
    int fontsColour = 0;                 // the fonts panel's C64 colour
    int spriteOffset = 32;               // "Offset between sprites"
    int spriteCount = 8;                 // "Sprites"
};

// An export that cannot be made; the message says why, the caller names the file.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExportResult {
    std::vector<uint8_t> bytes;
    std::string notice;  // what the window would tell after saving (part of the object left out), or empty
};

// The bytes the window's export writes for the current object of `model` and for `table`. `image` is the
// displayer image of formats that have one. Refused as the window refuses: a fonts colour outside 0..15, an
// object that needs more characters than a character set holds.
ExportResult ExportBytes(ExportFormat format, const SpriteModel& model, const ValueTable& table,
                         const ExportSettings& settings, const DisplayerImage& image);

}  // namespace zorp
