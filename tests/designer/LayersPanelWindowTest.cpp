// The layer list, the "Multi Selection Tool" with its move buttons and "Deselect", and arming the region cover.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/LayersPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace zorp;

namespace {
const QRgb Green = qRgb(0, 128, 0);
const QRgb Yellow = qRgb(255, 255, 0);

QRgb outlineAt(TForm1& form, int frame)
{
    const DesignSprite& f = form.model.frame(frame);
    return form.designer->canvas->Image2->picture().pixel(f.x + 12, f.y);
}
}  // namespace

class LayersPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void entriesAreOwnerDrawnThirteenPixelsHigh()
    {
        TForm1 form;
        form.show();
        auto* list = form.findChild<QListWidget*>("bc_clbox");
        QCOMPARE(list->visualItemRect(list->item(1)).height(), LayersPanel::ItemHeight);
        // the current layer's entry is filled with the highlight, the others with the list's base
        const QImage shot = list->viewport()->grab().toImage();
        const QRect current = list->visualItemRect(list->item(0));
        const QRect other = list->visualItemRect(list->item(1));
        const int x = current.right() - 4;
        QCOMPARE(shot.pixelColor(x, current.center().y()), list->palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(shot.pixelColor(x, other.center().y()), list->palette().color(QPalette::Active, QPalette::Base));
    }

    void hidingALayerAndSelectingItsSprites()
    {
        TForm1 form;
        auto* list = form.findChild<QListWidget*>("bc_clbox");
        form.model.frame(2).layer = 1;
        form.model.frame(5).layer = 1;
        list->item(1)->setCheckState(Qt::Checked);
        QVERIFY(form.model.layers.visible[1]);
        list->item(1)->setCheckState(Qt::Unchecked);  // hides frames 2 and 5
        QCOMPARE(outlineAt(form, 2), qRgb(255, 255, 255));

        form.designer->SelCheckRegion(0, 0, 449, 449);
        QCOMPARE(form.model.multiSelected[2], 0);
        QCOMPARE(form.model.multiSelected[1], 1);

        list->setCurrentRow(1);
        QCOMPARE(form.model.layers.current, 1);
        form.PopupMenu2->actions().first()->trigger();
        for (int i = 0; i < 9; ++i)
            QCOMPARE(form.model.multiSelected[static_cast<size_t>(i)], (i == 2 || i == 5) ? 1 : 0);

        form.model.multiSelected.fill(0);
        list->setCurrentRow(0);
        emit list->itemDoubleClicked(list->item(0));
        QCOMPARE(form.model.multiSelected[0], 1);
        QCOMPARE(form.model.multiSelected[2], 0);
        QCOMPARE(outlineAt(form, 0), Green);
    }

    void multiSelectionToolTogglesItsModeAndClearsTheFlags()
    {
        TForm1 form;
        auto* tool = form.findChild<QToolButton*>("Image14");
        auto* bevel = form.findChild<QFrame*>("Bevel6");
        QCOMPARE(tool->toolTip(), QString("Multi Selection Tool"));
        form.model.multiSelected[3] = 1;
        tool->click();
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::SelectArmed);
        QCOMPARE(form.status(), QString("SELECT Sprites, CLICK AGAIN TO TURN OFF SELECT MODE"));
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
        QCOMPARE(form.model.multiSelected[3], 0);

        form.designer->SelCheckRegion(0, 0, 30, 10);  // frames 0 and 1
        form.designer->SelCheckRegion(48, 42, 48, 42); // frame 8
        QCOMPARE(outlineAt(form, 8), Green);
        QCOMPARE(outlineAt(form, 4), Yellow);

        form.designer->Selectregionandcoverwithsprites1Click();  // refused outside Normal
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::SelectArmed);

        tool->click();
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::Normal);
        QCOMPARE(form.status(), QString());
        QCOMPARE(bevel->frameShadow(), QFrame::Raised);
        QCOMPARE(form.model.multiSelected[8], 1);

        tool->click();  // on again: a fresh selection
        QCOMPARE(form.model.multiSelected[8], 0);
        QCOMPARE(form.model.multiSelected[0], 0);
    }

    void rubberBandsDrawnWithTheToolAddUp()
    {
        TForm1 form;
        form.show();
        ImageControl* overlay = form.designer->canvas->Image2;
        form.model.state.selectedFrame = 4;
        form.findChild<QToolButton*>("Image14")->click();
        test::press(overlay, {40, 20});
        test::moveHeld(overlay, {5, 5});
        test::release(overlay, {5, 5});  // frames 0 and 1
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::SelectArmed);
        test::click(overlay, {50, 44});  // a one-pixel rectangle on frame 8
        for (int i = 0; i < 9; ++i)
            QCOMPARE(form.model.multiSelected[static_cast<size_t>(i)], (i == 0 || i == 1 || i == 8) ? 1 : 0);
        QCOMPARE(form.model.state.selectedFrame, 4);
        QCOMPARE(outlineAt(form, 8), Green);
    }

    void moveButtonsAndDeselectWorkInEveryMode()
    {
        TForm1 form;
        form.model.multiSelected[0] = 1;
        form.model.multiSelected[4] = 1;
        form.designer->interaction.canvasMode = CanvasMode::PickColor;
        for (int i = 0; i < 3; ++i)
            form.findChild<QPushButton*>("Button23")->click();
        form.findChild<QPushButton*>("Button26")->click();
        QCOMPARE(form.model.frame(0).x, 3);
        QCOMPARE(form.model.frame(0).y, -1);
        QCOMPARE(form.model.frame(4).x, 27);
        form.findChild<QPushButton*>("Button24")->click();
        form.findChild<QPushButton*>("Button25")->click();
        QCOMPARE(form.model.frame(4).x, 26);
        QCOMPARE(form.model.frame(4).y, 21);

        auto* deselect = form.findChild<QPushButton*>("Button21");
        QCOMPARE(deselect->toolTip(), QString("Deselect"));
        deselect->click();
        QCOMPARE(form.model.multiSelected[4], 0);
        QCOMPARE(outlineAt(form, 4), Yellow);
    }

    void aFrameRebornUnderAFlaggedNumberIsDrawnGreen()
    {
        TForm1 form;
        form.model.multiSelected[8] = 1;
        form.findChild<QToolButton*>("Image5")->click();
        form.findChild<QToolButton*>("Image4")->click();
        QCOMPARE(form.model.current().frameCount, 9);
        form.model.state.selectedFrame = -1;
        form.designer->ShowSprites();
        QCOMPARE(outlineAt(form, 8), Green);
    }

    void regionCoverIsArmedOnlyFromNormal()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.designer->interaction.selectionRect = SelectionRect{5, 5, 9, 9};
        form.findChild<QAction*>("Selectregionandcoverwithsprites1")->trigger();
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::CoverArmed);
        QCOMPARE(form.status(), QString("SELECT REGION TO COVER"));
        QCOMPARE(form.designer->interaction.selectionRect.x2, 0);
        form.findChild<QToolButton*>("Image14")->click();  // the multi-selection refuses to start
        QCOMPARE(form.designer->interaction.canvasMode, CanvasMode::CoverArmed);
    }
};

ZORP_WINDOW_TEST_MAIN(LayersPanelWindowTest)
#include "LayersPanelWindowTest.moc"
