// Undo and redo from the "Edit" menu and the keys: steps as the user makes them, named, and the pages showing
// the restored work.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/StoreOptionsPanel.h"
#include "editor/EditorPage.h"
#include "editor/ZoomSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/UndoController.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zorp;

// Plays short gestures on the main window and checks what the user then sees of undo: the texts
// and enabled state of the two menu entries, the number of steps, and the values that come back.
// Each test builds its own window, so no history carries over from another test. Where preparation
// could leave steps behind, the history is reset before the gesture under test, and a count of one
// then belongs to that gesture alone. Sent mouse and key events end their own steps, while a menu
// action triggered in code may need an explicit commit.
class UndoWindowTest : public QObject {
    Q_OBJECT

    static QAction* action(TForm1& form, const char* name) { return form.findChild<QAction*>(name); }

private slots:
    void nothingToUndoGreysBothEntries()
    {
        TForm1 form;
        QVERIFY(!action(form, "Undo1")->isEnabled());
        QVERIFY(!action(form, "Redo1")->isEnabled());
        QCOMPARE(action(form, "Undo1")->text(), QString("Undo"));
        QCOMPARE(action(form, "Undo1")->shortcut(), QKeySequence(QKeySequence::Undo));
        // The lists are compared in order: Ctrl+Shift+Z comes first and is the one a menu
        // displays, with Ctrl+Y as the second.
        QCOMPARE(action(form, "Redo1")->shortcuts(),
                 QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    }

    void aWholeDragIsOneStepNamedForItsFrame()
    {
        TForm1 form;
        form.show();
        QWidget* overlay = form.designer->canvas->Image2;
        test::press(overlay, {5, 5});  // frame 0 of the start-up block
        // Twenty moves, from x = 10 to x = 200, each with y = 5 + x. The last one lands on (200,
        // 205), where the button is released.
        for (int x = 10; x <= 200; x += 10)
            test::moveHeld(overlay, {x, 5 + x});
        QVERIFY(!action(form, "Undo1")->isEnabled());  // no step while the button is held
        test::release(overlay, {200, 205});
        // The frame started at 0 and was grabbed 5 pixels in, so a pointer at 200 puts it at 200 -
        // 5 = 195.
        QCOMPARE(form.model.frame(0).x, 195);
        QCOMPARE(form.findChild<QLineEdit*>("lblSSposX")->text(), QString("195"));  // shown at the release
        QCOMPARE(action(form, "Undo1")->text(), QString("Undo Move sprite 0"));

        action(form, "Undo1")->trigger();
        QCOMPARE(form.model.frame(0).x, 0);
        QCOMPARE(form.model.frame(0).y, 0);
        // One undo emptied the history, which shows that all twenty moves went into a single step.
        QVERIFY(!action(form, "Undo1")->isEnabled());
        QCOMPARE(action(form, "Redo1")->text(), QString("Redo Move sprite 0"));
        action(form, "Redo1")->trigger();
        QCOMPARE(form.model.frame(0).x, 195);
    }

    // Bring to front only changes which frame the pointer picks: like a selection, no step and no unsaved work,
    // but it is saved with the work.
    void aClickThatBringsAFrameToFrontIsNoStep()
    {
        QTemporaryDir dir;
        TForm1 form;
        form.show();
        // Saving first clears the modified state, so the isModified() check below can only be
        // answered by the click.
        QVERIFY(form.SaveProjectFile(dir.filePath("front.zorp")));
        QWidget* overlay = form.designer->canvas->Image2;
        // The start-up block has nine frames in cells of 24 x 21. One cell right and one down,
        // plus 5 pixels, is the middle cell: row 1 x 3 + column 1 = frame 4.
        test::click(overlay, {24 + 5, 21 + 5});  // frame 4 of the start-up block
        QCOMPARE(form.model.frameDepth[4], 0);
        QVERIFY(!action(form, "Undo1")->isEnabled());
        QVERIFY(!form.isModified());
        QVERIFY(form.SaveProjectFile(dir.filePath("front.zorp")));
        // A second window reads the file afresh, so the depth it shows must have come from the
        // save.
        TForm1 reopened;
        QVERIFY(reopened.OpenProjectFile(dir.filePath("front.zorp")));
        QCOMPARE(reopened.model.frameDepth[4], 0);
    }

    void menuEntriesAndButtonsNameTheirSteps()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        action(form, "DeleteALLSprites1")->trigger();
        form.undo->commit();  // where the menu's input event ends
        QCOMPARE(form.model.current().frameCount, 0);
        QCOMPARE(action(form, "Undo1")->text(), QString("Undo Delete ALL Sprites"));
        action(form, "Undo1")->trigger();
        QCOMPARE(form.model.current().frameCount, 9);

        form.PageControl1->setCurrentIndex(3);
        auto* generate = form.findChild<QPushButton*>("btn_Gen");
        QTest::mouseClick(generate, Qt::LeftButton);
        QCOMPARE(action(form, "Undo1")->text(), QString("Undo Generate table"));
        QVERIFY(!action(form, "Redo1")->isEnabled());  // the new step dropped the undone one
        const int first = form.session.tables[0].values[1];
        // The entry must be nonzero now, or the zero expected after the undo would prove nothing.
        QVERIFY(first != 0);
        action(form, "Undo1")->trigger();
        QCOMPARE(form.session.tables[0].values[1], 0);
    }

    void typingIntoOneBoxIsOneStepAndTheBoxShowsTheRestoredValue()
    {
        TForm1 form;
        form.show();
        QWidget* overlay = form.designer->canvas->Image2;
        // The click selects frame 0, so the position box edits that frame.
        test::click(overlay, {5, 5});
        form.undo->reset();
        auto* posX = form.findChild<QLineEdit*>("lblSSposX");
        posX->selectAll();
        posX->setFocus();
        QTest::keyClicks(posX, "123");
        QCOMPARE(form.model.frame(0).x, 123);
        // Three key presses, one step.
        QCOMPARE(form.undo->history().stepCount(), size_t{1});
        QCOMPARE(action(form, "Undo1")->text(), QString("Undo Edit Pos X"));

        // Ctrl+Z in the box undoes the work, not only the box's text.
        QTest::keyClick(posX, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.model.frame(0).x, 0);
        QCOMPARE(posX->text(), QString("0"));
    }

    void aZoomEditorStrokeIsOneStep()
    {
        TForm1 form;
        form.show();
        for (int i = 0; i < 9; ++i)
            form.model.frame(i).pcColor1 = 0x0000FF;
        // Storing puts the frames into the bank, which the stroke is checked against. The reset
        // after it keeps this preparation out of the step count.
        form.designer->storePanel->Store();
        form.undo->reset();
        form.PageControl1->setCurrentIndex(2);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        const SpriteData before = form.model.bank.spriteOf(0);
        // Cells are 8 pixels wide here and the extra 3 keeps the pointer inside one. The stroke
        // goes through x = 11, 19 and 27 at y = 11, which is cells 1, 2 and 3 of row 1.
        QTest::mousePress(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(1 * 8 + 3, 1 * 8 + 3));
        QTest::mouseMove(sheet.oe_zoom, QPoint(2 * 8 + 3, 1 * 8 + 3));
        QTest::mouseMove(sheet.oe_zoom, QPoint(3 * 8 + 3, 1 * 8 + 3));
        QTest::mouseRelease(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(3 * 8 + 3, 1 * 8 + 3));
        // Checked before the undo, so that the equality at the end cannot pass merely because
        // nothing was drawn.
        QVERIFY(form.model.bank.spriteOf(0) != before);
        QCOMPARE(form.undo->history().stepCount(), size_t{1});
        action(form, "Undo1")->trigger();
        QVERIFY(form.model.bank.spriteOf(0) == before);
    }
};

ZORP_WINDOW_TEST_MAIN(UndoWindowTest)
#include "UndoWindowTest.moc"
