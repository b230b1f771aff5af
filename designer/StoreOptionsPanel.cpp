/*
 * Builds the panel that asks how the current object is to be stored, and carries out the store.
 * The settings come from the session's designer settings, not from the radio buttons, so Store()
 * does not depend on the panel being visible. One document edit writes the object and recounts the
 * free slots; the status bar text and the marks on the canvas are then made from the result. Both
 * button handlers end by hiding the panel and handing the focus to the object's name box.
 */
#include "designer/StoreOptionsPanel.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "model/Frames.h"
#include "model/Store.h"
#include "widgets/Guarded.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

namespace zorp {

StoreOptionsPanel::StoreOptionsPanel(DesignerPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel_StoreOptions");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setGeometry(96, 120, 271, 209);
    makeLabel(this, "Label_StoreTitle", "Store Object Options", 8, 6, 255, 16)->setAlignment(Qt::AlignCenter);
    bc_rgstore = makeGroup(this, "bc_rgstore", "Options", 8, 26, 255, 100);
    options = new QButtonGroup(this);
    const char* captions[4] = {"Copy arrangement, attribs, data", "Copy arrangement, attribs",
                               "Copy arrangement, attribs, clear sprites", "Copy arrangement, attribs, fill sprites"};
    // A caption's place in the array is also its button's id in the group, so reordering the
    // captions changes the id each one reports.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(captions[i], bc_rgstore);
        radio->setObjectName(QStringLiteral("bc_rgstore_%1").arg(i));
        radio->setGeometry(8, 18 + 19 * i, 241, 18);
        options->addButton(radio, i);
    }
    options->button(0)->setChecked(true);
    bc_cbvisible = makeCheckBox(this, "bc_cbvisible", "Copy sprites from visible layers only", 8, 132, 255, 17, true);
    bc_btnstore = makeButton(this, "bc_btnstore", "Store Object", 8, 172, 120, 25);
    Button33 = makeButton(this, "Button33", "Cancel", 143, 172, 120, 25);
    connect(bc_btnstore, &QPushButton::clicked, this, [this] { guarded([this] { bc_btnstoreClick(); }); });
    connect(Button33, &QPushButton::clicked, this, [this] { guarded([this] { Button33Click(); }); });
    hide();
}

void StoreOptionsPanel::ShowPanel()
{
    show();
    raise();
    bc_btnstore->setFocus();
}

StoreSettings StoreOptionsPanel::settings() const
{
    StoreSettings settings;
    const DesignerSettings& chosen = page_.session().designer;
    // A negative number counts as 0, so -1 gives the option with value 0.
    settings.option = static_cast<StoreOption>(std::max(0, chosen.storeOption));
    settings.visibleLayersOnly = chosen.bc_cbvisible;
    return settings;
}

void StoreOptionsPanel::Store()
{
    // Settings and picture are taken once, so the store and the unmatched count below judge the
    // same pixels by the same settings.
    const StoreSettings chosen = settings();
    const BitmapView picture = page_.pictureView();
    // The recount follows the store within the same edit, so the free-slot number already allows
    // for the slots just taken.
    page_.document.edit(Change::Bank | Change::Objects | Change::Frames, [&](Session& work) {
        StoreOrRefuse(work.model, picture, chosen, RefusalNaming::ObjectInView);
        zorp::CheckFreeSprites(work.model);
    });
    const SpriteModel& model = page_.model();
    const int stored = model.current().slotCount;
    // What the store left out: the store itself takes only the rules' colours.
    const PcColor background = PictureBackground(picture, page_.session().pictureSettings.background);
    const std::string lost = UnmatchedText(
        UnmatchedPixels(model, model.state.currentObject, picture, background, chosen.visibleLayersOnly));
    // Object numbers are 0-based in the model, so object 0 reads as object 1. The free text goes
    // in last: a later arg() would take a %1 inside it for a place marker.
    page_.setStatus(QStringLiteral("Stored %1 %2 of object %3 in the bank, %4 left free%5")
                             .arg(stored)
                             .arg(stored == 1 ? "sprite" : "sprites")
                             .arg(model.state.currentObject + 1)
                             .arg(model.bank.freeSlots)
                             .arg(lost.empty() ? QString() : QString::fromStdString("; " + lost)));
    // A window without this action counts as the option being off.
    const QAction* showUnmatched = page_.window()->findChild<QAction*>("ShowUnmatchedPixels1");
    page_.canvas->MarkUnmatched(showUnmatched != nullptr && showUnmatched->isChecked());
}

void StoreOptionsPanel::bc_btnstoreClick()
{
    // If Store() throws, the lines below are skipped and the panel stays open with its choices.
    Store();
    hide();
    page_.objectPanel->obName->setFocus();
}

void StoreOptionsPanel::Button33Click()
{
    hide();
    page_.objectPanel->obName->setFocus();
}

}  // namespace zorp
