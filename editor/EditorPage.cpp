/*
 * Puts the zoom, object view and sprite editor sheets into one tab widget and keeps them in step
 * with the document. Restored work goes through ShowSession, which resets the view state, refills
 * it from the stored settings and repaints if the page is visible. The sheets are handed this page
 * and share its state.
 */
#include "editor/EditorPage.h"

#include "document/Document.h"
#include "editor/AreaFrame.h"
#include "editor/ObjectViewSheet.h"
#include "editor/ZoomModel.h"
#include "editor/ZoomSheet.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageGrowth.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QScrollBar>
#include <QTabWidget>

namespace zorp {

EditorPage::EditorPage(Document& doc, PageHost& owner, QWidget* parent) : QWidget(parent), document(doc), host(owner)
{
    setObjectName("TabSheet3");
    // Comes before the sheets are built, since they receive this page and can reach its state from
    // then on.
    ResetEditorState(state);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->setDocumentMode(true);
    PageControl2->setGeometry(0, 0, 729, 534);
    zoomSheet = new ZoomSheet(*this);
    zoomSheet->setStatus = [this](const QString& text) { host.showStatus(text); };
    objectViewSheet = new ObjectViewSheet(*this);
    spriteEditorSheet = new QWidget;
    spriteEditorSheet->setObjectName("TabSheet10");
    makeLabel(spriteEditorSheet, "Label_SpriteEditor", "Under construction", 16, 16);
    PageControl2->addTab(zoomSheet, "ZOOM Editor");
    PageControl2->addTab(objectViewSheet, "Object view");
    PageControl2->addTab(spriteEditorSheet, "Sprite Editor");
    PageControl2->setCurrentIndex(0);
    // A larger window gives its room to the sheets (the zoom view and the object view grow in them).
    (new PageGrowth(this))->add(PageControl2, Grows);
    // Restored work: the pen and the area frame start afresh; the page shows the rest when it is shown.
    new PageRefresh(this, document, [this](Changes, bool restored) {
        // Other changes are ignored here; only restored work resets the view.
        if (restored)
            ShowSession();
    });
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab and would run this during construction.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        guarded([this, index] {
            if (PageControl2->widget(index) == objectViewSheet)
                objectViewSheet->oe_ShowObject();
        });
    });
}

// Asks the document on each call instead of keeping a reference, so it follows work that has been
// replaced.
SpriteModel& EditorPage::model() { return document.work().model; }

void EditorPage::SetDefaults()
{
    ResetEditorState(state);
    objectViewSheet->oe_selpanel->setOutlineColor(0x0000FF);
}

void EditorPage::ShowSession()
{
    const EditorSettings& settings = document.work().editor;
    // Must come first: it resets the whole state and would wipe the grid flags and offsets set
    // below.
    SetDefaults();
    state.gridSprites = settings.oe_cbxgrid ? 1 : 0;
    state.gridBackground = settings.oe_cbxgndgrid ? 1 : 0;
    const SpriteObject& object = model().current();
    // With the move to (0,0) on, the offset is 0; with it off, an object whose left is 24 gives
    // 24.
    state.viewOffsetX = settings.oe_cbmt00 ? 0 : object.left;
    state.viewOffsetY = settings.oe_cbmt00 ? 0 : object.top;
    objectViewSheet->oe_picture->setPicture(imageSharingPicture(document.work().editorBackground));
    objectViewSheet->oe_cbxshowregClick();
    if (isVisible())
        TabSheet3Show();
}

void EditorPage::TabSheet3Show()
{
    zoomSheet->colpalShow();
    oe_ShowAll();
}

void EditorPage::Timer2Timer() { objectViewSheet->Timer2Timer(); }

void EditorPage::oe_ShowAll()
{
    objectViewSheet->oe_ShowObject();
    zoomSheet->OE_ShowZoom();
    // The ranges depend on the model and the state, so each full repaint sets them anew; lowering
    // a maximum also pulls the bar's value back within it.
    const ScrollMaxima maxima = ScrollRanges(model(), state);
    zoomSheet->TrackBar2->setMaximum(maxima.x);
    zoomSheet->TrackBar3->setMaximum(maxima.y);
}

}  // namespace zorp
