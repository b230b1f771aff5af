#include "browser/BrowserPage.h"

#include "app/Widgets.h"
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "model/Convert.h"

#include <QComboBox>

namespace zorp {

BrowserPage::BrowserPage(TForm1& owner, QWidget* parent) : QWidget(parent), form(owner)
{
    setObjectName("TabSheet2");
    auto* panel = makePanel(this, "Panel_BrowserObject", 464, 0, 265, 241);
    makeLabel(panel, "Label_EdObNo", "No. :", 8, 8);
    ed_ObNumber = makeCombo(panel, "ed_ObNumber", 48, 4, 48, 21);
    ed_ObNumber->setEditable(true);
    connect(ed_ObNumber, &QComboBox::currentTextChanged, this, [this] { guarded([this] { ed_ObNumberChange(); }); });
}

void BrowserPage::FillObjectNumbers(int count)
{
    const QSignalBlocker blocker(ed_ObNumber);
    ed_ObNumber->clear();
    for (int i = 1; i <= count; ++i)
        ed_ObNumber->addItem(QString::number(i));
    ed_ObNumber->setCurrentIndex(form.model.state.currentObject);
}

void BrowserPage::ed_ObNumberChange()
{
    int n = 0;
    if (!tryStrToInt(ed_ObNumber->currentText().toStdString(), n))
        return;
    if (n >= 1 && n <= form.model.state.objectCount)
        form.model.state.currentObject = n - 1;
}

}  // namespace zorp
