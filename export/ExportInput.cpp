#include "export/ExportInput.h"

#include "document/ValueTable.h"
#include "model/Records.h"

#include <string>

namespace zorp {

int SelectedTableIndex(const Session& session)
{
    return TableIndexByName(session.tableFields.fg_seltab);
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
