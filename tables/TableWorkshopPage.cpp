#include "tables/TableWorkshopPage.h"

#include "app/uMain.h"

#include <QTabWidget>

namespace zorp {

TableWorkshopPage::TableWorkshopPage(TForm1& owner, QWidget* parent) : QWidget(parent), form(owner)
{
    setObjectName("TabSheet5");
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName("PageControl3");
    PageControl3->setGeometry(0, 0, 931, 532);
    TabSheet9 = new QWidget;
    TabSheet9->setObjectName("TabSheet9");
    PageControl3->addTab(TabSheet9, "TabSheet9");
}

void TableWorkshopPage::SetIdle() {}

}  // namespace zorp
