#include "export/Formats.h"

#include "export/AsmSource.h"
#include "export/BasicProgram.h"
#include "export/FontsScreen.h"
#include "model/Records.h"

namespace zorp {

namespace {

FormatOutput textOutput(const std::string& text) { return FormatOutput{std::vector<uint8_t>(text.begin(), text.end()), {}, false, {}}; }

FormatOutput failed(const std::string& error)
{
    FormatOutput output;
    output.error = error;
    return output;
}

FormatOutput pictureOutput(PixelImage picture)
{
    FormatOutput output;
    output.picture = std::move(picture);
    output.isPicture = true;
    return output;
}

FormatOutput sourceOutput(Assembler assembler, const std::string& what, const FormatInput& input)
{
    const SpriteModel& model = *input.model;
    if (what.empty())
        return textOutput(ObjectSource(model, assembler, input.moveToOrigin));
    if (what == "bank")
        return textOutput(BankSource(model, assembler));
    if (what == "fonts") {
        const SpriteObject& object = model.current();
        int colour = input.fontsColour;
        if (colour < 0)
            colour = object.slotCount > 0 ? model.slot(object.slotList[0]).c64Color1 : 0;
        if (!IsC64Colour(colour))
            return failed("'" + std::to_string(colour) + "' is not a C64 colour (0..15)");
        const FontsScreen screen = ConvertObjectFonts(model, input.fontsSelectedColourOnly, colour);
        if (!screen.fits())
            return failed(FontsTooManyCharactersText(screen));
        return textOutput(FontsSource(screen, assembler));
    }
    if (input.table == nullptr)
        return failed("No value table is selected.");
    return textOutput(TableSource(*input.table, input.tableNumber, assembler));
}

}  // namespace

const std::vector<std::string>& ExportNames()
{
    static const std::vector<std::string> names{"acme",        "kickass",     "ca65",           "acme-bank",     "acme-fonts",
                                                "acme-table",  "kickass-bank", "kickass-fonts", "kickass-table", "ca65-bank",
                                                "ca65-fonts",  "ca65-table",  "basic",          "basic-text",    "png-view",
                                                "png-sheet"};
    return names;
}

FormatOutput ExportByName(const std::string& name, const FormatInput& input)
{
    if (input.model == nullptr)
        return failed("No sprites to export.");
    const SpriteModel& model = *input.model;
    const struct {
        const char* prefix;
        Assembler assembler;
    } assemblers[] = {{"acme", Assembler::Acme}, {"kickass", Assembler::KickAss}, {"ca65", Assembler::Ca65}};
    for (const auto& a : assemblers) {
        const std::string prefix = a.prefix;
        if (name == prefix)
            return sourceOutput(a.assembler, "", input);
        for (const char* what : {"bank", "fonts", "table"})
            if (name == prefix + "-" + what)
                return sourceOutput(a.assembler, what, input);
    }
    if (name == "basic" || name == "basic-text") {
        const BasicListing listing = BasicProgramLines(model, input.moveToOrigin);
        if (!listing.error.empty())
            return failed(listing.error);
        if (name == "basic-text")
            return textOutput(BasicText(listing));
        FormatOutput output;
        output.bytes = BasicProgramBytes(listing);
        return output;
    }
    if (name == "png-view" || name == "png-sheet") {
        const int scale = input.view.scale;
        if (scale != 1 && scale != 2 && scale != 4)
            return failed("A picture is saved at 1x, 2x or 4x, not " + std::to_string(scale) + "x.");
        if (name == "png-view")
            return pictureOutput(BrowserViewPicture(model, input.view));
        if (model.current().slotCount == 0)
            return failed("The object \"" + model.current().name + "\" has no stored sprites: store it first.");
        return pictureOutput(SpriteSheetPicture(model, input.sheetBackground, scale));
    }
    return failed("Unknown export format \"" + name + "\".");
}

}  // namespace zorp
