// The designer canvas driven with the mouse: picking by depth, dragging with its limits, "Lock Move",
// the rubber band, the position boxes and the cursor read-out.
#include "app/uMain.h"
#include "designer/BatchColorsPanel.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/SpritePanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zorp;
using namespace zorp::test;

// The tests send mouse events to the overlay image and then compare three things that can drift
// apart: the positions in the model, the outlines painted on the overlay and the interaction
// state. Every test, and every row or case where noted, starts from a new form with nine frames in
// a 3 x 3 grid of 24 x 21 steps.
class DesignerCanvasWindowTest : public QObject {
    Q_OBJECT

    // The main window shown, with pointer set-backs recorded instead of moving the real pointer.
    struct Fixture {
        TForm1 form;
        ImageControl* overlay;
        std::vector<QPoint> putBack;
        Fixture()
        {
            form.show();
            overlay = form.designer->canvas->Image2;
            // The callback holds this fixture's address, so a Fixture must stay where it was built
            // and not be copied or moved.
            form.designer->canvas->setCursorPos = [this](QPoint at) { putBack.push_back(at); };
        }
        DesignSprite& frame(int i) { return form.model.frame(i); }
        PcColor overlayAt(int x, int y) { return overlay->canvas().pixel(x, y); }
        // Pointer set-backs are recorded in screen coordinates, so expected canvas points have to
        // be converted before they are compared with putBack.
        QPoint screen(int x, int y) const { return overlay->mapToGlobal(QPoint(x, y)); }
    };

private slots:
    void picksTheFrameBroughtToFrontLast()
    {
        Fixture f;
        f.frame(1).x = 10;  // frames 0 and 1 overlap at x 10..23
        // Writing x into the model does not redraw anything, so the outlines are refreshed by hand
        // before the overlay is read.
        f.form.designer->ShowSprites();
        click(f.overlay, {15, 5});
        QCOMPARE(f.form.model.state.selectedFrame, 0);
        // x 5 lies on the top line of frame 0, left of where frame 1 now begins, so the pixel can
        // only belong to frame 0.
        QCOMPARE(f.overlayAt(5, 0), OutlineRed);

        f.form.designer->spritePanel->sprNumberChange(1);  // chosen in "Number": brought to front
        click(f.overlay, {15, 5});
        QCOMPARE(f.form.model.state.selectedFrame, 1);

        click(f.overlay, {3, 10});  // only frame 0 there; the drag's end brings it to front
        click(f.overlay, {15, 5});
        QCOMPARE(f.form.model.state.selectedFrame, 0);
    }

    void aFrameOnAHiddenLayerIsNotHitAndTheClickDeselects()
    {
        Fixture f;
        click(f.overlay, {30, 30});
        QCOMPARE(f.form.model.state.selectedFrame, 4);
        // Frame 0 is moved to a layer that is not shown. The click then falls through to empty
        // canvas, which deselects frame 4 and puts the panel back to its values for no selection.
        f.frame(0).layer = 2;
        click(f.overlay, {5, 5});
        QCOMPARE(f.form.model.state.selectedFrame, -1);
        SpritePanel* panel = f.form.designer->spritePanel;
        QCOMPARE(panel->bc_btnmode->text(), QString("mode"));
        QCOMPARE(panel->lblSSposX->text(), QString("0"));
        QCOMPARE(panel->SprC64Col->text(), QString());
        QCOMPARE(panel->sprNumber->currentText(), QString());
        QCOMPARE(f.overlayAt(12, 0), White);  // not drawn either
    }

    void dragStopsAtTheRightAndBottomEdges()
    {
        // Each row names the last pointer position that is accepted and the next one, which is
        // refused. Less the grab offset of 2, 427 gives x 425 and 430 gives y 428; one pixel more,
        // 426 or 429, is out of bounds.
        struct Row {
            const char* name;
            QPoint lastAccepted, refused, releasedAt;
            QPoint expected;
        };
        // frame 8 at (48, 42), grabbed at (50, 44): grab offset (2, 2)
        const std::vector<Row> rows = {
            {"right edge", {427, 44}, {428, 44}, {440, 44}, {425, 42}},
            {"bottom edge", {50, 430}, {50, 431}, {50, 449}, {48, 428}},
        };
        for (const Row& row : rows) {
            qDebug() << row.name;
            // Built anew for each row, because the first row leaves frame 8 at the right edge.
            Fixture f;
            press(f.overlay, {50, 44});
            QCOMPARE(f.form.designer->interaction.dragging, 1);
            QVERIFY(f.form.dragMarker->isVisible());
            QCOMPARE(f.form.dragMarker->size(), QSize(24, 21));

            // While dragging, the model and the marker follow the pointer but the canvas keeps its
            // old drawing. The marker is placed in the form's coordinates, hence the mapTo. The
            // accepted pointer position is saved, since a refused step sends the pointer back
            // there.
            moveHeld(f.overlay, row.lastAccepted);
            const QPoint at(f.frame(8).x, f.frame(8).y);
            QCOMPARE(at, row.expected);
            QCOMPARE(f.form.dragMarker->pos(), f.overlay->mapTo(&f.form, row.expected));
            QCOMPARE(f.form.designer->interaction.savedCursorPos.x, f.screen(row.lastAccepted.x(), row.lastAccepted.y()).x());
            QCOMPARE(f.overlayAt(48 + 12, 63), OutlineYellow);  // no repaint while dragging
            QVERIFY(f.putBack.empty());

            moveHeld(f.overlay, row.refused);
            QCOMPARE(QPoint(f.frame(8).x, f.frame(8).y), row.expected);
            QCOMPARE(f.putBack, std::vector<QPoint>({f.screen(row.lastAccepted.x(), row.lastAccepted.y())}));

            release(f.overlay, row.releasedAt);  // where the pointer did not go back, the last step stands
            QCOMPARE(QPoint(f.frame(8).x, f.frame(8).y), row.expected);
            QCOMPARE(f.form.designer->interaction.dragging, 0);
            QVERIFY(!f.form.dragMarker->isVisible());
            // Depth 0 is the front. The release ends the drag, brings the frame to the front and
            // repaints, which is what finally removes the outline at the old place.
            QCOMPARE(f.form.model.frameDepth[8], 0);
            QCOMPARE(f.overlayAt(row.expected.x() + 12, row.expected.y()), OutlineRed);
            QCOMPARE(f.overlayAt(48 + 12, 63), White);  // the old bottom line is gone
        }
    }

    void overlapIsRefusedWithShiftOrPreventCollisionButTouchingIsAccepted()
    {
        Fixture f;
        // Moves the frame well clear of the others, so that the press can hit nothing else and the
        // first overlap is the one the test sets up.
        f.frame(2).x = 200;
        f.frame(2).y = 200;
        press(f.overlay, {205, 205});  // grab offset (5, 5)
        moveHeld(f.overlay, {53, 5}, Qt::ShiftModifier);  // x 48: touching frame 1 (24..47)
        QCOMPARE(f.frame(2).x, 48);
        QCOMPARE(f.frame(2).y, 0);
        // Frame 1 ends at column 47, so x 48 merely touches it while x 47 shares a column. The
        // refusal leaves the model at 48 and records one set-back.
        moveHeld(f.overlay, {52, 5}, Qt::ShiftModifier);  // x 47: overlaps
        QCOMPARE(f.frame(2).x, 48);
        QCOMPARE(f.putBack.size(), size_t(1));
        moveHeld(f.overlay, {52, 5});  // without Shift the overlap is allowed
        QCOMPARE(f.frame(2).x, 47);
        // The option does the same as holding Shift. The frame already overlaps at 47, and the
        // further step to 46 is refused, so it stays where it was; the option does not push it
        // out.
        f.form.designer->editorOptions->preventCollision->setChecked(true);
        moveHeld(f.overlay, {51, 5});
        QCOMPARE(f.frame(2).x, 47);
        QCOMPARE(f.putBack.size(), size_t(2));
        release(f.overlay, {51, 5});
        QCOMPARE(f.frame(2).x, 47);
    }

    void lockMoveSelectsWithoutDragging()
    {
        Fixture f;
        f.form.designer->editorOptions->lockMove->setChecked(true);
        // Without a drag there is no release step to wait for, so the press itself must select and
        // repaint. The later move and release must leave the frame at its grid position.
        press(f.overlay, {30, 30});
        QCOMPARE(f.form.model.state.selectedFrame, 4);
        QCOMPARE(f.form.designer->interaction.dragging, 0);
        QVERIFY(!f.form.dragMarker->isVisible());
        QCOMPARE(f.overlayAt(30, 21), OutlineRed);  // red at once
        moveHeld(f.overlay, {100, 100});
        release(f.overlay, {100, 100});
        QCOMPARE(QPoint(f.frame(4).x, f.frame(4).y), QPoint(24, 21));
    }

    void rightAndMiddleClicksOutsideTheEyedropperDoNothing()
    {
        Fixture f;
        click(f.overlay, {30, 30});
        // A marker text: a handler that reached the status line would replace it. The clicks go to
        // (5, 5), inside frame 0, where a left click would have changed the selection from 4 to 0.
        f.form.setStatus("kept");
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            click(f.overlay, {5, 5}, button);
            QCOMPARE(f.form.model.state.selectedFrame, 4);
            QCOMPARE(f.form.designer->interaction.canvasMode, CanvasMode::Normal);
            QCOMPARE(f.form.status(), QString("kept"));
        }
    }

    void anotherButtonsReleaseEndsADragOrARubberBand()
    {
        for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
            qDebug() << other;
            {  // a drag: frame 4 at (24, 21), grabbed at (30, 30)
                Fixture f;
                press(f.overlay, {30, 30});
                moveHeld(f.overlay, {130, 130});
                // Pressing a second button does not end the drag, but its release does, and that
                // release still moves the frame. The grab offset is (30 - 24, 30 - 21) = (6, 9),
                // so releasing at (140, 130) leaves it at (134, 121).
                press(f.overlay, {130, 130}, other);
                release(f.overlay, {140, 130}, other);
                QCOMPARE(f.form.designer->interaction.dragging, 0);
                QVERIFY(!f.form.dragMarker->isVisible());
                QCOMPARE(QPoint(f.frame(4).x, f.frame(4).y), QPoint(134, 121));
                QCOMPARE(f.form.model.frameDepth[4], 0);
                QCOMPARE(f.overlayAt(134 + 12, 121), OutlineRed);
                release(f.overlay, {200, 200});  // the left button's own release moves nothing more
                QCOMPARE(QPoint(f.frame(4).x, f.frame(4).y), QPoint(134, 121));
            }
            {  // a region cover and a selection rectangle
                Fixture f;
                CanvasInteraction& state = f.form.designer->interaction;
                f.form.model.state.lastPickedColor = White;  // the blank picture's colour, so the cover finds pixels
                state.canvasMode = CanvasMode::CoverArmed;
                press(f.overlay, {100, 100});
                moveHeld(f.overlay, {148, 142});
                release(f.overlay, {148, 142}, other);
                QCOMPARE(state.canvasMode, CanvasMode::Normal);
                QVERIFY(!f.form.designer->canvas->bvl_select->isVisible());
                // The object began with nine frames, so a higher count proves that the other
                // button's release carried the cover out and did not just cancel it.
                QVERIFY(f.form.model.current().frameCount > 9);

                state.canvasMode = CanvasMode::SelectArmed;
                press(f.overlay, {0, 0});
                moveHeld(f.overlay, {449, 449});
                release(f.overlay, {449, 449}, other);
                // Unlike the cover, the selection stays armed for another rectangle. This one
                // spans the whole 450 x 450 canvas, so frame 0 has to be marked.
                QCOMPARE(state.canvasMode, CanvasMode::SelectArmed);
                QCOMPARE(f.form.model.multiSelected[0], 1);
            }
        }
        Fixture f;  // the eyedropper picks with the left button only
        f.form.designer->interaction.canvasMode = CanvasMode::PickColor;
        click(f.overlay, {5, 5}, Qt::MiddleButton);
        QCOMPARE(f.form.model.state.lastPickedColor, PcColor(0));
        click(f.overlay, {5, 5});
        QCOMPARE(f.form.model.state.lastPickedColor, White);
    }

    void rubberBandOfRegionCoverAndMultiSelection()
    {
        Fixture f;
        QFrame* band = f.form.designer->canvas->bvl_select;
        CanvasInteraction& state = f.form.designer->interaction;
        state.canvasMode = CanvasMode::CoverArmed;
        f.form.setStatus("SELECT REGION TO COVER");
        press(f.overlay, {100, 100});
        QCOMPARE(state.canvasMode, CanvasMode::CoverDragging);
        QVERIFY(band->isVisible());
        // Dragged up and to the left, so start and end swap roles: from (100, 100) to (50, 60) the
        // band is 50 wide and 40 high with its corner at (50, 60). The stored rectangle is ordered
        // the same way, x1 below x2 and y1 below y2.
        moveHeld(f.overlay, {50, 60});
        QCOMPARE(band->geometry(), QRect(50, 60, 50, 40));
        release(f.overlay, {50, 60});
        QVERIFY(!band->isVisible());
        QCOMPARE(state.canvasMode, CanvasMode::Normal);
        QCOMPARE(state.selectionRect.x1, 50);
        QCOMPARE(state.selectionRect.y1, 60);
        QCOMPARE(state.selectionRect.x2, 100);
        QCOMPARE(state.selectionRect.y2, 100);
        QCOMPARE(f.form.status(), QString());
        QCOMPARE(f.form.model.state.selectedFrame, f.form.model.current().frameCount - 1);  // the cover selects the last frame

        state.canvasMode = CanvasMode::SelectArmed;
        press(f.overlay, {10, 10});
        QCOMPARE(state.canvasMode, CanvasMode::SelectDragging);
        moveHeld(f.overlay, {70, 30});
        QCOMPARE(band->geometry(), QRect(10, 10, 60, 20));
        release(f.overlay, {70, 30});
        // The mode returns to armed instead of normal, and rectangle and band are cleared so that
        // the next drag does not start from old values. The cover above kept its rectangle.
        QCOMPARE(state.canvasMode, CanvasMode::SelectArmed);
        QCOMPARE(state.selectionRect.x2, 0);
        QCOMPARE(band->geometry().size(), QSize(0, 0));
    }

    void positionBoxesAndTheirArrows()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        SpritePanel* panel = f.form.designer->spritePanel;
        click(f.overlay, {30, 5});  // frame 1 at (24, 0)
        moveHeld(f.overlay, {30, 5});
        QCOMPARE(panel->lblSSposX->text(), QString("24"));
        QCOMPARE(panel->sprNumber->currentText(), QString("1"));

        f.form.designer->editorOptions->preventCollision->setChecked(true);
        // Frame 0 takes columns 0 to 23. The arrow obeys the collision option just as a drag does,
        // and the same click goes through once the option is off.
        panel->UpDown1->down->click();  // x 23 would overlap frame 0
        QCOMPARE(f.frame(1).x, 24);
        f.form.designer->editorOptions->preventCollision->setChecked(false);
        panel->UpDown1->down->click();
        QCOMPARE(f.frame(1).x, 23);
        QCOMPARE(panel->lblSSposX->text(), QString("23"));

        panel->lblSSposY->setText("300");
        QCOMPARE(f.frame(1).y, 300);
        QCOMPARE(f.overlayAt(30, 300), OutlineRed);  // repainted
        panel->lblSSposY->setText("3x");             // ignored, no message
        QCOMPARE(f.frame(1).y, 300);
        QVERIFY(dialogs.errors.isEmpty());
        // A value beyond the range is taken as the range's end, and the box shows it at once; a text too large
        // for a number is ignored like any other non-number.
        panel->lblSSposY->setText("99999999999");
        QCOMPARE(f.frame(1).y, 300);
        // The first two are the ends of the 32-bit range, so they still parse and are then limited
        // to 0 to 430. That is a wider range than a drag allows, which stops at 425 across and 428
        // down.
        for (const auto& [typed, shown] : std::vector<std::pair<QString, int>>{
                 {"2147483647", 430}, {"-2147483648", 0}, {"431", 430}, {"-1", 0}}) {
            panel->lblSSposY->setText(typed);
            QCOMPARE(f.frame(1).y, shown);
            QCOMPARE(panel->lblSSposY->text(), QString::number(shown));
        }
        QVERIFY(dialogs.errors.isEmpty());
        // The loop ended with y at 0, so the box is set again to give the arrow a known start.
        panel->lblSSposY->setText("300");
        panel->UpDown2->down->click();  // the arrows count from the value in the box
        QCOMPARE(f.frame(1).y, 299);

        panel->lblSSposX->setText("430");
        panel->UpDown1->up->click();  // no wrap past 430
        QCOMPARE(f.frame(1).x, 430);
        panel->lblSSposX->setText("0");
        panel->UpDown1->down->click();
        QCOMPARE(f.frame(1).x, 0);
    }

    void spritePanelShowsTheSelectedFrameAtOnceAndKeepsShowingIt()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        SpritePanel* panel = f.form.designer->spritePanel;
        // The values differ from a new frame's and go straight into the model before the
        // selection, so the panel can show them only by reading the frame when it is selected.
        DesignSprite& frame = f.frame(4);
        frame.pcColor2 = 0x00FF00;
        frame.pcColor3 = 0xFF0000;
        frame.c64Color1 = 7;
        frame.mode = 1;
        // Compares the panel with the model as it is at the time of the call, so it also serves
        // after the batch change further down, whichever frame that selects.
        const auto showsFrame = [&](int n) {
            const DesignSprite& shown = f.frame(n);
            return panel->sprNumber->currentText() == QString::number(n) &&
                   panel->lblSSposX->text() == QString::number(shown.x) &&
                   panel->lblSSposY->text() == QString::number(shown.y) &&
                   swatchColor(panel->shpPCColor2) == shown.pcColor2 &&
                   swatchColor(panel->shpPCColor3) == shown.pcColor3 &&
                   panel->SprC64Col->text() == QString::number(shown.c64Color1) &&
                   panel->bc_btnmode->text() == (shown.mode == 1 ? "Multi" : "HiRes");
        };
        press(f.overlay, {30, 30});  // frame 4, the pointer not moved yet
        QCOMPARE(f.form.model.state.selectedFrame, 4);
        QVERIFY(showsFrame(4));
        release(f.overlay, {30, 30});
        QVERIFY(showsFrame(4));

        // Lock Move takes the path without a drag, so the panel is checked there as well: it must
        // follow on the press, not on the release.
        f.form.designer->editorOptions->lockMove->setChecked(true);
        press(f.overlay, {5, 5});
        QVERIFY(showsFrame(0));
        release(f.overlay, {5, 5});
        f.form.designer->editorOptions->lockMove->setChecked(false);

        click(f.overlay, {30, 30});
        f.form.designer->Copycolorstoothersprites1Click();
        QVERIFY(showsFrame(4));
        f.form.designer->batchColors->Button8->click();  // SET COLORS: selects the last frame it changed
        const int selected = f.form.model.state.selectedFrame;
        // Ends the test when nothing is selected, before showsFrame would ask for frame -1.
        QVERIFY(selected >= 0);
        QVERIFY(showsFrame(selected));
        QVERIFY(dialogs.errors.isEmpty());
    }

    void cursorReadOutFollowsThePointer()
    {
        Fixture f;
        moveHeld(f.overlay, {123, 45});
        // The labels are found by object name. After a rename findChild returns null and this line
        // crashes instead of failing. The numbers are canvas coordinates, not screen ones.
        QCOMPARE(f.form.findChild<QLabel*>("lblCursorX")->text(), QString("123"));
        QCOMPARE(f.form.findChild<QLabel*>("lblCursorY")->text(), QString("45"));
    }
};

// As the class is declared in this .cpp, the code generated for Q_OBJECT is included behind it.
ZORP_WINDOW_TEST_MAIN(DesignerCanvasWindowTest)
#include "DesignerCanvasWindowTest.moc"
