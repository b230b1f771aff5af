#include "cli/ExportFormats.h"

#include "browser/BrowserViews.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "model/Convert.h"
#include "tables/TableFiles.h"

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

std::vector<uint8_t> FontsProgram(const Session& session, const DisplayerImage& image, std::string& notice)
{
    const SpriteModel& model = session.model;
    const bool selectedOnly = session.browser.ob_cballcol;
    const int colour = boxNumber(session.browser.ob_ecol, "the fonts colour");
    if (colour < 0 || colour > 15)
        throw ExportError("the fonts colour '" + session.browser.ob_ecol + "' is not a C64 colour (0..15)");
    // The window converts the Browser view as the fonts preview leaves it.
    std::vector<uint32_t> pixels(static_cast<size_t>(BrowserViewSize) * BrowserViewSize);
    const PixelView view{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
    DrawFontsPreview(view, model, selectedOnly, colour);
    const FontsScreen screen = ConvertFontsScreen(view.view(), FontsSettingsFor(model, selectedOnly, colour));
    if (!screen.fits())
        throw ExportError(FontsTooManyCharactersText(screen));
    notice = FontsLeftOutText(screen);
    return FontsProgramBytes(image, screen.charsetAndScreen());
}

}  // namespace

int SelectedTableIndex(const Session& session)
{
    for (int t = 0; t < TableCount; ++t)
        if (session.tableFields.fg_seltab == "Table " + std::to_string(t + 1))
            return t;
    return -1;
}

ExportResult ExportBytes(ExportFormat format, const Session& session, const ExportChoice& choice,
                         const DisplayerImage& image)
{
    const SpriteModel& model = session.model;
    const ValueTable& table = session.tables.at(static_cast<size_t>(choice.table));
    ExportResult result;
    switch (format) {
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
    }
    return result;
}

}  // namespace zorp
