#include "cli/ExportFormats.h"

#include "export/AnimationProgram.h"
#include "export/FontsScreen.h"
#include "export/Formats.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "export/TableFiles.h"
#include "model/Convert.h"
#include "model/Records.h"

namespace zorp {

const std::vector<ExportFormatInfo>& ExportFormatList()
{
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
    };
    return formats;
}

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
    int value = 0;
    if (!tryStrToInt(text, value))
        throw ExportError(std::string(box) + ": '" + text + "' is not a valid integer value");
    return value;
}

// The fonts panel's colour as the project keeps it.
int FontsColour(const Session& session)
{
    const int colour = boxNumber(session.browser.ob_ecol, "the fonts colour");
    if (!IsC64Colour(colour))
        throw ExportError("the fonts colour '" + session.browser.ob_ecol + "' is not a C64 colour (0..15)");
    return colour;
}

std::vector<uint8_t> FontsProgram(const Session& session, const DisplayerImage& image, std::string& notice)
{
    const FontsScreen screen = ConvertObjectFonts(session.model, session.browser.ob_cballcol, FontsColour(session));
    if (!screen.fits())
        throw ExportError(FontsTooManyCharactersText(screen));
    notice = FontsLeftOutText(screen);
    return FontsProgramBytes(image, screen.charsetAndScreen());
}

// The formats export/Formats makes by name, with the session's settings as the Browser hands them over.
ExportResult NamedExport(const std::string& name, const Session& session, const ExportChoice& choice)
{
    ExportChoice named = choice;
    named.fontsColour = name.ends_with("-fonts") ? FontsColour(session) : -1;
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
    }
    return result;
}

}  // namespace zorp
