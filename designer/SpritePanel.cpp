#include "designer/SpritePanel.h"

#include "app/Widgets.h"
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "designer/DesignerPage.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace zorp {

SpritePanel::SpritePanel(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Sprite");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);

    makeLabel(this, "Label_Number", "Number", 8, 8);
    sprNumber = makeCombo(this, "sprNumber", 56, 4, 64, 21);

    Image4 = new QToolButton(this);
    Image4->setObjectName("Image4");
    Image4->setText("+");
    Image4->setToolTip("Add Single Sprite");
    Image4->setGeometry(200, 140, 28, 28);
    connect(Image4, &QToolButton::clicked, this, [this] { guarded([this] { page_.Image4Click(); }); });

    Image5 = new QToolButton(this);
    Image5->setObjectName("Image5");
    Image5->setText("-");
    Image5->setToolTip("Delete LAST Sprite");
    Image5->setGeometry(236, 140, 28, 28);
    Image5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image5, &QToolButton::clicked, this, [this] { guarded([this] { page_.Image5Click(); }); });
    connect(Image5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { page_.form.PopupMenu1->popup(Image5->mapToGlobal(at)); });
}

void SpritePanel::ShowSpriteInfo() {}

}  // namespace zorp
