#include "tables/TableGeneratorPage.h"

#include "app/uMain.h"
#include "tables/TablePanel.h"

namespace zorp {

TableGeneratorPage::TableGeneratorPage(TForm1& owner, QWidget* parent) : QWidget(parent), form(owner)
{
    setObjectName("TabSheet4");
    tablePanel = new TablePanel(*this);
}

void TableGeneratorPage::SetAnimationStartPositions() {}
void TableGeneratorPage::SetTable1Defaults() {}
void TableGeneratorPage::Timer1Timer() {}

void TableGeneratorPage::StoreDrawnFormula()
{
    // Stores the formula text, "Positive only" and "X min."/"X max." (as 32-bit floats) into the selected
    // value table; filled in with the value tables.
}

}  // namespace zorp
