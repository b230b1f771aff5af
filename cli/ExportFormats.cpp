/*
 * Makes the bytes of each command line export from a loaded session. A name is looked up in a
 * fixed table, and the row found goes to ExportBytes, which switches on its format and hands the
 * work to the export functions; rows marked ByName go on under their own name to ExportByName. The
 * disk of everything takes another path: RunnablePrograms collects the programs, with a reason for
 * each one refused, and AllProgramsDisk packs them. Refusals made here are thrown as ExportError.
 */
#include "cli/ExportFormats.h"

#include "export/AnimationProgram.h"
#include "export/ExportInput.h"
#include "export/FontsScreen.h"
#include "export/Formats.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "export/TableFiles.h"
#include "model/Convert.h"
#include "model/Objects.h"
#include "model/Records.h"

namespace zorp {

const std::vector<ExportFormatInfo>& ExportFormatList()
{
    // Built on the first call and const from then on, so references and pointers into it stay
    // valid. The name of a ByName row is passed to ExportByName as it stands, so renaming a row
    // also changes what is asked for there.
    static const std::vector<ExportFormatInfo> formats = {
        {ExportFormat::Bank, "bank", "the whole sprite bank (.zsb)", nullptr},
        {ExportFormat::Map, "map", "the bank map: positions and colours of all 256 slots (.zpf)", nullptr},
        {ExportFormat::Sprites, "sprites", "the object's sprites (.zsp)", nullptr},
        {ExportFormat::PosCol, "poscol", "the object's positions and colours (.zpc)", nullptr},
        {ExportFormat::ObjectPrg, "object-prg", "the object with its displayer (.prg, SYS6656)", "disp.prg"},
        {ExportFormat::FontsPrg, "fonts-prg", "the object as fonts and screen with their displayer (.prg, SYS 7936)",
         "fntdisp.prg"},
        {ExportFormat::Table, "table", "the value table (.ztb)", nullptr},
        {ExportFormat::TablePrg, "table-prg", "the value table with its displayer (.prg, SYS4096)", "tbldisp.prg"},
        {ExportFormat::AnimPrg, "anim-prg", "the animation sequence with its displayer (.prg, SYS7424)", "animdisp.prg"},
        {ExportFormat::ByName, "acme", "the object's sprites and their table as ACME source", nullptr},
        {ExportFormat::ByName, "kickass", "the same as KickAssembler source", nullptr},
        {ExportFormat::ByName, "ca65", "the same as ca65 source", nullptr},
        {ExportFormat::ByName, "acme-bank", "the whole bank as ACME source", nullptr},
        {ExportFormat::ByName, "acme-fonts", "the fonts and screen as ACME source", nullptr},
        {ExportFormat::ByName, "acme-table", "the value table as ACME source", nullptr},
        {ExportFormat::ByName, "kickass-bank", "the whole bank as KickAssembler source", nullptr},
        {ExportFormat::ByName, "kickass-fonts", "the fonts and screen as KickAssembler source", nullptr},
        {ExportFormat::ByName, "kickass-table", "the value table as KickAssembler source", nullptr},
        {ExportFormat::ByName, "ca65-bank", "the whole bank as ca65 source", nullptr},
        {ExportFormat::ByName, "ca65-fonts", "the fonts and screen as ca65 source", nullptr},
        {ExportFormat::ByName, "ca65-table", "the value table as ca65 source", nullptr},
        {ExportFormat::ByName, "basic", "a C64 BASIC program that shows the object, up to 8 sprites (.prg)", nullptr},
        {ExportFormat::ByName, "basic-text", "the same program as a BASIC listing (.bas)", nullptr},
        {ExportFormat::ByName, "png-view", "the object as \"Show\" draws it (.png, --scale 1, 2 or 4)", nullptr},
        {ExportFormat::ByName, "png-sheet", "a sheet of the object's sprites, 8 a row (.png, --scale 1, 2 or 4)", nullptr},
        {ExportFormat::Disk, "d64", "the object with its displayer on a 1541 disk image (.d64)", "disp.prg"},
        {ExportFormat::DiskAll, "d64-all", "every runnable program of the work on one disk image (.d64)", nullptr},
    };
    return formats;
}

// The match is on the whole name, case included. The result points into the static list, so the
// caller frees nothing.
const ExportFormatInfo* FindExportFormat(std::string_view name)
{
    for (const ExportFormatInfo& info : ExportFormatList())
        if (name == info.name)
            return &info;
    return nullptr;
}

namespace {

// A number box's text as the window reads it when the export runs.
int boxNumber(const std::string& text, const char* box)
{
    // The box's name leads the message: "abc" as the sprite offset gives "Offset between sprites":
    // 'abc' is not a valid integer value.
    int value = 0;
    if (!tryStrToInt(text, value))
        throw ExportError(std::string(box) + ": '" + text + "' is not a valid integer value");
    return value;
}

// The fonts colour of a project just opened in the window, whose fonts panel is closed.
int ClosedPanelFontsColour(const Session& session) { return FontsColour(session, false); }

std::vector<uint8_t> FontsProgram(const Session& session, const DisplayerImage& image, std::string& notice)
{
    const FontsScreen screen = ConvertObjectFonts(session.model, session.browser.ob_cballcol, ClosedPanelFontsColour(session));
    // Too many characters is an error, thrown before notice is touched. Leaving out part of the
    // object is none: the program is made and notice tells about it.
    if (!screen.fits())
        throw ExportError(FontsTooManyCharactersText(screen));
    notice = FontsLeftOutText(screen);
    return FontsProgramBytes(image, screen.charsetAndScreen());
}

// The formats export/Formats makes by name, with the session's settings as the Browser hands them over.
ExportResult NamedExport(const std::string& name, const Session& session, const ExportChoice& choice)
{
    ExportChoice named = choice;
    // This replaces whatever fonts colour the caller's choice held. The session's colour is read
    // for names such as "acme-fonts" and "ca65-fonts"; the other names get -1, so a bad colour in
    // the fonts panel cannot refuse an export like "basic" here.
    named.fontsColour = name.ends_with("-fonts") ? ClosedPanelFontsColour(session) : -1;
    FormatOutput output = ExportByName(name, SessionExportInput(session, named));
    if (!output.ok())
        throw ExportError(output.error);
    ExportResult result;
    result.bytes = std::move(output.bytes);
    result.picture = std::move(output.picture);
    result.isPicture = output.isPicture;
    return result;
}

}  // namespace

ExportResult ExportBytes(const ExportFormatInfo& info, const Session& session, const ExportChoice& choice,
                         const DisplayerImage& image)
{
    const SpriteModel& model = session.model;
    // Looked up before the switch, whatever the format, so choice.table must index an existing
    // table even for a bank export. A negative number becomes a huge size_t, and at() throws
    // std::out_of_range for it.
    const ValueTable& table = session.tables.at(static_cast<size_t>(choice.table));
    ExportResult result;
    switch (info.format) {
    case ExportFormat::Bank:
        result.bytes = SpriteBankBytes(model);
        break;
    case ExportFormat::Map:
        result.bytes = BankMapBytes(model);
        break;
    case ExportFormat::Sprites:
        result.bytes = ObjectSpritesBytes(model);
        break;
    case ExportFormat::PosCol:
        result.bytes = ObjectPositionsBytes(model, choice.moveToOrigin);
        break;
    case ExportFormat::ObjectPrg:
        result.bytes = ObjectProgramBytes(model, image, choice.moveToOrigin);
        break;
    case ExportFormat::FontsPrg:
        result.bytes = FontsProgram(session, image, result.notice);
        break;
    case ExportFormat::Table:
        result.bytes = RawTableBytes(table);
        break;
    case ExportFormat::TablePrg:
        result.bytes = TableProgramBytes(image, table, boxNumber(session.animation.fg_sprofs, "\"Offset between sprites\""),
                                         session.animation.fg_sprcnt);
        break;
    case ExportFormat::AnimPrg:
        // refused as the window refuses it, with the same text
        if (const std::string refusal = AnimationRefusal(model, session.sequence); !refusal.empty())
            throw ExportError(refusal);
        result.bytes = AnimationProgramBytes(model, session.sequence, image);
        break;
    case ExportFormat::ByName:
        return NamedExport(info.name, session, choice);
    case ExportFormat::Disk: {
        // The program is the one ObjectPrg gives, put on a disk; the current object's name serves
        // as both the disk's name and the file's.
        const SpriteObject& object = model.objects.at(static_cast<size_t>(model.state.currentObject));
        result.bytes = OneProgramDisk(object.name, ObjectProgramBytes(model, image, choice.moveToOrigin));
        break;
    }
    case ExportFormat::DiskAll:
        // One displayer image is passed in, but this disk needs a different one for each kind of
        // program, so it cannot be made from here.
        throw ExportError("d64-all reads every displayer: AllProgramsDisk makes it");
    }
    return result;
}

DiskPrograms RunnablePrograms(const Session& session, const ExportChoice& choice,
                              const std::function<DisplayerImage(const char* fileName)>& displayer)
{
    DiskPrograms programs;
    const SpriteModel& model = session.model;
    for (int o = 0; o < model.state.objectCount; ++o) {
        const SpriteObject& object = model.objects.at(static_cast<size_t>(o));
        if (object.slotCount == 0)
            continue;
        // ObjectProgramBytes takes no object number and works from the model it is given, so each
        // object is made current in a copy and the session keeps its own selection. The displayer
        // function is asked for "disp.prg" again for each stored object.
        SpriteModel shown = model;
        SwitchObject(shown, o);  // as the object selector does: the drawing order follows
        programs.files.push_back({object.name, ObjectProgramBytes(shown, displayer("disp.prg"), choice.moveToOrigin)});
    }
    const SpriteObject& current = model.objects.at(static_cast<size_t>(model.state.currentObject));
    if (current.slotCount > 0) {
        // An ExportError costs just this one program: its text goes to leftOut and the rest are
        // still collected. Other exceptions pass through to the caller.
        try {
            std::string notice;
            // the object's name cut short so that " fonts" stays on the disk's 16 characters
            const std::string name = current.name.substr(0, std::min<size_t>(current.name.size(), DiskNameLength - 6)) + " fonts";
            // " fonts" takes 6 of the 16 characters, so a 14 character object name is cut to its
            // first 10, while one of 10 or fewer stays whole.
            programs.files.push_back({name, FontsProgram(session, displayer("fntdisp.prg"), notice)});
        } catch (const ExportError& error) {
            programs.leftOut.push_back("the fonts of \"" + current.name + "\": " + error.what());
        }
    }
    for (size_t t = 0; t < session.tables.size(); ++t) {
        if (session.tables[t].length <= 0)
            continue;
        // The copy differs from the caller's choice in the table index alone. Names count from 1:
        // t = 0 gives "table 1", and skipped tables keep their number.
        ExportChoice table = choice;
        table.table = static_cast<int>(t);
        const std::string name = "table " + std::to_string(t + 1);
        try {
            // Going through ExportBytes brings the offset check along: an offset text that is no
            // number puts each table with values into leftOut. "table-prg" has to stay in
            // ExportFormatList, since the result of the lookup is dereferenced directly.
            programs.files.push_back({name, ExportBytes(*FindExportFormat("table-prg"), session, table, displayer("tbldisp.prg")).bytes});
        } catch (const ExportError& error) {
            programs.leftOut.push_back(name + ": " + error.what());
        }
    }
    if (!session.sequence.steps.empty()) {
        // An empty refusal means the sequence can play; otherwise its text becomes the reason.
        if (const std::string refusal = AnimationRefusal(model, session.sequence); refusal.empty())
            programs.files.push_back({"animation", AnimationProgramBytes(model, session.sequence, displayer("animdisp.prg"))});
        else
            programs.leftOut.push_back("the animation: " + refusal);
    }
    return programs;
}

ExportResult AllProgramsDisk(const Session& session, const ExportChoice& choice, const std::string& diskName,
                             const std::function<DisplayerImage(const char* fileName)>& displayer)
{
    const DiskPrograms programs = RunnablePrograms(session, choice, displayer);
    ExportResult result;
    // Two reasons a and b become "left out a; left out b"; with no reasons the notice stays empty.
    for (const std::string& reason : programs.leftOut)
        result.notice += (result.notice.empty() ? "left out " : "; left out ") + reason;
    if (programs.files.empty())
        throw ExportError("the work has no runnable program: no stored object and no table with values");
    DiskImageResult disk = MakeDiskImage(diskName, programs.files);
    if (!disk.ok())
        throw ExportError(disk.error);
    result.bytes = std::move(disk.image);
    return result;
}

std::vector<uint8_t> OneProgramDisk(const std::string& name, std::vector<uint8_t> program)
{
    DiskImageResult disk = MakeDiskImage(name, {{name, std::move(program)}});
    if (!disk.ok())
        throw ExportError(disk.error);
    // The image is a member of a local, which a plain return would copy; the move hands its bytes
    // over.
    return std::move(disk.image);
}

}  // namespace zorp
