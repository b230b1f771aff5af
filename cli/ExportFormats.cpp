#include "cli/ExportFormats.h"

#include "browser/BrowserViews.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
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

std::vector<uint8_t> FontsProgram(const SpriteModel& model, const ExportSettings& settings, const DisplayerImage& image,
                                  std::string& notice)
{
    if (settings.fontsColour < 0 || settings.fontsColour > 15)
        throw ExportError("the fonts colour " + std::to_string(settings.fontsColour) + " is not a C64 colour (0..15)");
    // The window converts the Browser view as the fonts preview leaves it.
    std::vector<uint32_t> pixels(static_cast<size_t>(BrowserViewSize) * BrowserViewSize);
    const PixelView view{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
    DrawFontsPreview(view, model, settings.fontsSelectedColorOnly, settings.fontsColour);
    const FontsScreen screen =
        ConvertFontsScreen(view.view(), FontsSettingsFor(model, settings.fontsSelectedColorOnly, settings.fontsColour));
    if (!screen.fits())
        throw ExportError(FontsTooManyCharactersText(screen));
    notice = FontsLeftOutText(screen);
    return FontsProgramBytes(image, screen.charsetAndScreen());
}

}  // namespace

ExportResult ExportBytes(ExportFormat format, const SpriteModel& model, const ValueTable& table,
                         const ExportSettings& settings, const DisplayerImage& image)
{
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
        result.bytes = ObjectPositionsBytes(model, settings.moveToOrigin);
        break;
    case ExportFormat::ObjectPrg:
        result.bytes = ObjectProgramBytes(model, image, settings.moveToOrigin);
        break;
    case ExportFormat::FontsPrg:
        result.bytes = FontsProgram(model, settings, image, result.notice);
        break;
    case ExportFormat::Table:
        result.bytes = RawTableBytes(table);
        break;
    case ExportFormat::TablePrg:
        result.bytes = TableProgramBytes(image, table, settings.spriteOffset, settings.spriteCount);
        break;
    }
    return result;
}

}  // namespace zorp
