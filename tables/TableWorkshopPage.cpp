#include "tables/TableWorkshopPage.h"

#include "document/Document.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/Widgets.h"

#include <QTabWidget>

namespace zorp {

namespace {
constexpr PcColor Red = 0x0000FF;
}

TableWorkshopPage::TableWorkshopPage(Document& doc, PageHost& owner, QWidget* parent) : QWidget(parent), document(doc), host(owner)
{
    setObjectName("TabSheet5");
    new PageRefresh(this, document, [this](Changes, bool restored) {
        if (restored)
            SetIdle();  // no recording runs over restored work
    });
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName("PageControl3");
    PageControl3->setGeometry(0, 0, 931, 532);
    TabSheet9 = new QWidget;
    TabSheet9->setObjectName("TabSheet9");
    PageControl3->addTab(TabSheet9, "TabSheet9");

    Image18 = new ImageControl(TabSheet9, "Image18", QRect(8, 8, 377, 241));
    img_fhp = new ImageControl(TabSheet9, "img_fhp", QRect(400, 8, 380, 240));
    Button41 = makeButton(TabSheet9, "Button41", "START", 8, 260, 75, 25);
    makeLabel(TabSheet9, "Label_fhp_tl", "Table length", 96, 266);
    fhp_tl = makeEdit(TabSheet9, "fhp_tl", "256", 168, 262, 49, 21);

    connect(Button41, &QPushButton::clicked, this, [this] { guarded([this] { Button41Click(); }); });
    connect(Image18, &ImageControl::mouseDown, this,
            [this](int x, int y, Qt::MouseButton, Qt::KeyboardModifiers) { guarded([=, this] { Image18MouseDown(x, y); }); });
    connect(Image18, &ImageControl::mouseMove, this,
            [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) { guarded([=, this] { Image18MouseMove(x, y); }); });
    connect(Image18, &ImageControl::mouseUp, this,
            [this](int, int, Qt::MouseButton, Qt::KeyboardModifiers) { guarded([this] { Image18MouseUp(); }); });
}

void TableWorkshopPage::SetIdle() { recorder.SetIdle(); }

void TableWorkshopPage::Button41Click()
{
    if (recorder.Button41Click()) {
        Button41->setText("STOP");
        Image18->setCursor(Qt::CrossCursor);
    } else {
        Button41->setText("START");
        Image18->unsetCursor();
    }
}

void TableWorkshopPage::Image18MouseDown(int x, int y)
{
    if (recorder.MouseDown(x, y))
        markPoint(x, y);
}

void TableWorkshopPage::Image18MouseMove(int x, int y)
{
    if (recorder.MouseMove(x, y))
        markPoint(x, y);
}

void TableWorkshopPage::Image18MouseUp() { recorder.MouseUp(); }

void TableWorkshopPage::markPoint(int x, int y)
{
    Image18->canvas().setPixel(x, y, Red);
    Image18->update();
}

}  // namespace zorp
