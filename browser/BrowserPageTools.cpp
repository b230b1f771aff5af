// The object summary, "Optimize" and the fonts + screen export of the Browser's object panel.
#include "browser/BrowserPage.h"

namespace zorp {

void BrowserPage::Button22Click() {}

void BrowserPage::Button20Click() {}

void BrowserPage::Button30Click() {}

}  // namespace zorp
