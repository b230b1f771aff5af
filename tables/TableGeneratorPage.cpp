#include "tables/TableGeneratorPage.h"

#include "app/uMain.h"

namespace zorp {

TableGeneratorPage::TableGeneratorPage(TForm1& owner, QWidget* parent) : QWidget(parent), form(owner)
{
    setObjectName("TabSheet4");
}

void TableGeneratorPage::SetAnimationStartPositions() {}
void TableGeneratorPage::SetTable1Defaults() {}
void TableGeneratorPage::Timer1Timer() {}

}  // namespace zorp
