#include "export/ExportInput.h"

#include "document/ValueTable.h"
#include "model/Convert.h"
#include "model/Records.h"

#include <string>

namespace zorp {

int SelectedTableIndex(const Session& session)
{
    return TableIndexByName(session.tableFields.fg_seltab);
}

int FontsOpeningColour(const Session& session)
{
    const SpriteObject& object = session.model.current();
    return object.slotCount > 0 ? session.model.slot(object.slotList[0]).c64Color1 : 0;
}

int FontsColour(const Session& session, bool panelOpen)
{
    if (!panelOpen)
        return FontsOpeningColour(session);
    const std::string& text = session.browser.ob_ecol;
    const int colour = strToInt(text);
    if (!IsC64Colour(colour))
        throw ConvertError("'" + text + "' is not a C64 colour (0..15)");
    return colour;
}

FormatInput SessionExportInput(const Session& session, const ExportChoice& choice)
{
    FormatInput input;
    input.model = &session.model;
    input.moveToOrigin = choice.moveToOrigin;
    input.fontsSelectedColourOnly = session.browser.ob_cballcol;
    input.fontsColour = choice.fontsColour;
    input.table = choice.table >= 0 && choice.table < TableCount ? &session.tables[static_cast<size_t>(choice.table)] : nullptr;
    input.tableNumber = choice.table + 1;
    const int background = IsC64Colour(session.browser.ed_bkcol) ? session.browser.ed_bkcol : 1;
    input.view.view = BrowserView::Object;
    input.view.background = background;
    input.view.spritesInBlack = session.browser.ob_cbblack;
    input.view.scale = choice.scale;
    input.sheetBackground = background;
    return input;
}

}  // namespace zorp
