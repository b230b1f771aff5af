#include "designer/MultiSelection.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/FrameSelection.h"
#include "designer/ToolPanel.h"
#include "document/Document.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"
#include "widgets/Widgets.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>

namespace zorp {

namespace {

// Two small overlapping frames for the tool button.
QIcon multiSelectIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 128, 0));
    painter.drawRect(1, 1, 9, 8);
    painter.drawRect(5, 6, 9, 8);
    return QIcon(pixmap);
}

}  // namespace

MultiSelection::MultiSelection(DesignerPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("MultiSelection");
    makeLabel(this, "Label_MultipleSelection", "Multiple selection", 4, 0);
    Bevel6 = new QFrame(this);
    Bevel6->setObjectName("Bevel6");
    Bevel6->setFrameShape(QFrame::Panel);
    Bevel6->setLineWidth(1);
    Bevel6->setGeometry(4, 15, 21, 21);
    Image14 = new QToolButton(Bevel6);
    Image14->setObjectName("Image14");
    Image14->setAutoRaise(true);
    Image14->setIcon(multiSelectIcon());
    Image14->setGeometry(2, 2, 17, 17);
    Image14->setToolTip("Multi Selection Tool");
    Image14->setCursor(Qt::DragMoveCursor);
    setToolLook(false);

    makeLabel(this, "Label_MoveX", "X", 40, 19);
    Button23 = makeButton(this, "Button23", "+", 52, 16, 20, 19);
    Button24 = makeButton(this, "Button24", "-", 74, 16, 20, 19);
    makeLabel(this, "Label_MoveY", "Y", 106, 19);
    Button25 = makeButton(this, "Button25", "+", 118, 16, 20, 19);
    Button26 = makeButton(this, "Button26", "-", 140, 16, 20, 19);
    Button21 = makeButton(this, "Button21", "X", 176, 16, 20, 19);
    Button21->setToolTip("Deselect");

    connect(Image14, &QToolButton::clicked, this, [this] { guarded([this] { Image14Click(); }); });
    connect(Button21, &QPushButton::clicked, this, [this] { guarded([this] { Button21Click(); }); });
    connect(Button23, &QPushButton::clicked, this, [this] { guarded([this] { BC_MoveMulSel(1, 0); }); });
    connect(Button24, &QPushButton::clicked, this, [this] { guarded([this] { BC_MoveMulSel(-1, 0); }); });
    connect(Button25, &QPushButton::clicked, this, [this] { guarded([this] { BC_MoveMulSel(0, 1); }); });
    connect(Button26, &QPushButton::clicked, this, [this] { guarded([this] { BC_MoveMulSel(0, -1); }); });
}

void MultiSelection::setToolLook(bool on) { Bevel6->setFrameShadow(on ? QFrame::Sunken : QFrame::Raised); }

void MultiSelection::Image14Click()
{
    switch (ToggleSelectTool(page_.model(), page_.interaction)) {
    case SelectToolChange::Entered:
        setToolLook(true);
        page_.canvas->DrawSelection();  // at its empty size
        page_.host.showStatus("SELECT Sprites, CLICK AGAIN TO TURN OFF SELECT MODE");
        break;
    case SelectToolChange::Left:
        setToolLook(false);
        page_.host.showStatus(QString());
        break;
    case SelectToolChange::Refused:
        break;
    }
}

void MultiSelection::Button21Click()
{
    ClearMultiSelection(page_.model());
    page_.ShowSprites();
}

void MultiSelection::BC_MoveMulSel(int dx, int dy)
{
    page_.document.edit(Change::Frames, [&](Session& work) { zorp::BC_MoveMulSel(work.model, dx, dy); });
    page_.ShowSprites();
    page_.toolPanel->Zoom();
}

}  // namespace zorp
