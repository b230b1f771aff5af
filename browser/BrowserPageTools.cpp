// The object summary, "Optimize" and the fonts + screen export of the Browser's object panel.
#include "browser/BrowserPage.h"

#include "document/Document.h"
#include "widgets/PageHost.h"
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
    ob_obdesc->ShowSummary(SummaryLines(document.work().model));
}

// Nothing is redrawn and nothing is reported: the views show the shared records at their next drawing.
void BrowserPage::Button20Click()
{
    Optimize(document.work().model);
}

void BrowserPage::Button30Click()
{
    Panel14->Open();
}

}  // namespace zorp
