#include "app/OverlayPanelList.h"

#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "browser/SummaryPanel.h"
#include "designer/BatchColorsPanel.h"
#include "designer/C64ColorsTablePanel.h"
#include "designer/DesignerPage.h"
#include "designer/FontConverterPanel.h"
#include "designer/ReducePanel.h"
#include "designer/SpriteMatrixPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "widgets/OverlayPanels.h"

#include <QPushButton>

namespace zorp {

OverlayPanels* watchOverlayPanels(TForm1& form)
{
    auto* panels = new OverlayPanels(&form);
    DesignerPage& designer = *form.designer;
    panels->add(designer.reducePanel, designer.reducePanel->rp_cancel);
    panels->add(designer.matrixPanel, designer.matrixPanel->Button6);
    panels->add(designer.storePanel, designer.storePanel->Button33);
    panels->add(designer.batchColors, designer.batchColors->Button9);
    panels->add(designer.c64ColorsTable, designer.c64ColorsTable->Button34);
    panels->add(designer.fontConverter, designer.fontConverter->Button38);
    panels->add(form.browser->Panel14, form.browser->Panel14->Button28);
    panels->add(form.browser->ob_obdesc, form.browser->ob_obdesc->ob_obdescOK);
    return panels;
}

}  // namespace zorp
