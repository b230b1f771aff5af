// The object summary, "Optimize" and the fonts + screen export of the Browser's object panel.
#include "browser/BrowserPage.h"

#include "app/uMain.h"
#include "browser/FontsPanel.h"
#include "browser/Summary.h"
#include "browser/SummaryPanel.h"

namespace zorp {

void BrowserPage::BuildToolPanels()
{
    ob_obdesc = new SummaryPanel(*this, this);
    Panel14 = new FontsPanel(*this, this);
}

void BrowserPage::Button22Click()
{
    ob_obdesc->ShowSummary(SummaryLines(form.model));
}

// Nothing is redrawn and nothing is reported: the views show the shared records at their next drawing.
void BrowserPage::Button20Click()
{
    Optimize(form.model);
}

void BrowserPage::Button30Click()
{
    Panel14->Open();
}

}  // namespace zorp
