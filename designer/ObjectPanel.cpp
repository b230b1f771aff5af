#include "designer/ObjectPanel.h"

#include "designer/DesignerPage.h"
#include "designer/SpritePanel.h"
#include "designer/StoreOptionsPanel.h"
#include "document/Document.h"
#include "model/Objects.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/PageHost.h"
#include "widgets/UndoController.h"
#include "widgets/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace zorp {

ObjectPanel::ObjectPanel(DesignerPage& page) : QFrame(&page), page_(page)
{
    setObjectName("Panel_Object");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    makeLabel(this, "Label_ObNo", "No.:", 8, 8);
    obNumber = makeCombo(this, "obNumber", 40, 4, 48, 21);
    makeLabel(this, "Label_ObName", "Name:", 96, 8);
    obName = makeEdit(this, "obName", "", 136, 4, 129, 21);
    makeLabel(this, "Label_ObIncl", "Included sprites:", 8, 40);
    obInclSprites = makeLabel(this, "obInclSprites", "0", 102, 40, 40, 16);
    Image8 = new QToolButton(this);
    Image8->setObjectName("Image8");
    Image8->setText("New");
    Image8->setToolTip("Create new object");
    Image8->setGeometry(176, 36, 40, 28);
    Image9 = new QToolButton(this);
    Image9->setObjectName("Image9");
    Image9->setText("Del");
    Image9->setToolTip("Delete object");
    Image9->setGeometry(224, 36, 40, 28);

    onFocusOut(obName, [this] { obNameExit(); });
    connect(Image8, &QToolButton::clicked, this, [this] { guarded([this] { Image8Click(); }); });
    connect(Image9, &QToolButton::clicked, this, [this] { guarded([this] { Image9Click(); }); });
    connect(obNumber, &QComboBox::activated, this, [this](int index) { guarded([this, index] { obNumberChange(index); }); });
}

void ObjectPanel::ShowObjectInfo()
{
    SpriteModel& model = page_.model();
    refreshing_ = true;
    obNumber->clear();
    for (int i = 1; i <= model.state.objectCount; ++i)
        obNumber->addItem(QString::number(i));
    obNumber->setCurrentIndex(model.state.currentObject);
    obNumber->setEnabled(model.state.objectCount > 1);
    Image8->setEnabled(model.state.objectCount < MaxObjects);
    Image9->setEnabled(model.state.objectCount > 1);
    refreshing_ = false;
    obName->setText(QString::fromStdString(model.current().name));
    obInclSprites->setText(QString::number(model.current().frameCount));
    QComboBox* numbers = page_.spritePanel->sprNumber;
    const QSignalBlocker blocker(numbers);
    numbers->clear();
    for (int i = 0; i < model.current().frameCount; ++i)
        numbers->addItem(QString::number(model.current().frameList[static_cast<size_t>(i)]));
    // the selected frame's entry, so the list agrees with the rest of the sprite panel; else the first
    const int selected = model.state.selectedFrame;
    const int frames = model.current().frameCount;
    numbers->setCurrentIndex(selected >= 0 && selected < frames ? selected : frames > 0 ? 0 : -1);
}

void ObjectPanel::obNameExit()
{
    page_.model().current().name = obName->text().toStdString();
    ShowObjectInfo();
}

void ObjectPanel::obNumberChange(int index)
{
    if (refreshing_)
        return;
    SpriteModel& model = page_.model();
    if (index + 1 > model.state.objectCount || index == model.state.currentObject)
        return;
    if (dialogs().confirm("Store current object?", QApplication::applicationDisplayName(),
                         {"Stores the object's sprites in the bank, then switches.", "Switches without storing."}))
        page_.storePanel->Store();
    if (SwitchObject(model, index))
        NameStep(QStringLiteral("Switch to object %1").arg(index + 1));
    ObjectsChanged();
}

void ObjectPanel::Image8Click()
{
    if (!CreateNewObject(page_.model()))
        return;
    NameStep("Create new object");
    ObjectsChanged();
}

void ObjectPanel::Image9Click()
{
    SpriteModel& model = page_.model();
    if (model.state.objectCount < 2)
        return;
    const QString question = QStringLiteral("Delete object %1 \"%2\"?")
                                 .arg(model.state.currentObject + 1)
                                 .arg(QString::fromStdString(model.current().name));
    if (!dialogs().confirm(question, QApplication::applicationDisplayName(),
                          {"Deletes the object with its frames.", "Keeps the object."}))
        return;
    const int deleted = model.state.currentObject;
    NameStep(QStringLiteral("Delete object %1").arg(deleted + 1));
    // The bank's free slots are counted again.
    page_.document.edit(Change::Objects | Change::Frames | Change::Selection | Change::Sequence | Change::Bank, [&](Session& work) {
        DeleteObject(work.model);
        ObjectDeleted(work.sequence, deleted);  // the animation's steps follow the new object numbers
    });
}

void ObjectPanel::ObjectsChanged()
{
    page_.document.notify(Change::Objects | Change::Frames | Change::Selection | Change::Sequence);
}

}  // namespace zorp
