// The command line's export formats: one name per window export, each giving exactly the bytes that export writes.
#pragma once
#include "document/Session.h"
#include "export/DisplayerImage.h"
#include "export/DiskImage.h"
#include "export/ExportInput.h"
#include "export/Pictures.h"
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

// The window's binary exports, and ByName for the source, BASIC and PNG exports that export/Formats makes by name.
enum class ExportFormat { Bank, Map, Sprites, PosCol, ObjectPrg, FontsPrg, Table, TablePrg, AnimPrg, ByName, Disk, DiskAll };

struct ExportFormatInfo {
    ExportFormat format;
    const char* name;       // the command line's name: "object-prg"
    const char* summary;    // one line for the help: "the object with its displayer (.prg, SYS6656)"
    const char* displayer;  // the displayer file the export puts in front, or nullptr (d64-all reads all four)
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

// Every runnable program of the work, for a disk image: each stored object's program (named after the object), the
// current object's fonts, each table that has values, and the animation when it can play. A program the work cannot
// make as it stands (fonts that need more characters than a set holds) is left out; `leftOut` says which and why.
// `displayer` gives the displayer image of a file name ("disp.prg").
struct DiskPrograms {
    std::vector<DiskFile> files;
    std::vector<std::string> leftOut;
};
DiskPrograms RunnablePrograms(const Session& session, const ExportChoice& choice,
                              const std::function<DisplayerImage(const char* fileName)>& displayer);

// The d64-all image: RunnablePrograms on a disk named `diskName`. Refused when they do not fit or there are none.
ExportResult AllProgramsDisk(const Session& session, const ExportChoice& choice, const std::string& diskName,
                             const std::function<DisplayerImage(const char* fileName)>& displayer);

// A disk image with one program on it, under that name; refused with the disk's message when it does not fit.
std::vector<uint8_t> OneProgramDisk(const std::string& name, std::vector<uint8_t> program);

}  // namespace zorp
