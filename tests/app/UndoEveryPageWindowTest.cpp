// An opened project, changed on every page, undone to the start and redone to the end: after each step every page
// shows what the session holds.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "document/ProjectFile.h"
#include "document/ProjectFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/PictureImage.h"
#include "widgets/UndoController.h"

#include <QAction>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zorp;

// Drives the main window through its own controls and checks undo from two sides: what the pages
// show, and how edits are cut into steps. Both tests save the same rich fixture project to a
// temporary folder, open it in a fresh window and then edit it through controls found by object
// name. The first test records the session before and after its edits, walks the history back and
// forth, and compares pages with the session at every stop. The second runs a table of single
// edits and looks at the history after each one. Actions triggered in code need a commit by hand
// to end their step, while mouse events sent by QTest end theirs without help.
class UndoEveryPageWindowTest : public QObject {
    Q_OBJECT

    template <class T>
    static T* control(TForm1& form, const char* name)
    {
        T* found = form.findChild<T*>(name);
        // A control that was renamed or removed stops the whole run here with its name, so callers
        // can use the pointer without testing it for null.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static QString text(TForm1& form, const char* name)
    {
        // Values sit in line edits or in labels. The edit is looked up directly because control()
        // would end the run on a label's name; a name that is neither still ends it in the
        // fallback.
        if (auto* edit = form.findChild<QLineEdit*>(name))
            return edit->text();
        return control<QLabel>(form, name)->text();
    }

    // Every page in turn is shown (a hidden page catches up when it is shown) and compared with the session.
    static void compareEveryPage(TForm1& form, const QString& step)
    {
        const Session& s = form.session;
        const SpriteModel& m = s.model;
        const QString at = QStringLiteral(" after %1").arg(step);
        // QVERIFY2 returns only from this lambda, so a mismatch is recorded and the comparisons
        // after it still run. One bad step can therefore report several controls.
        auto same = [&](const QString& shown, const QString& held, const char* what) {
            // The four texts go into a single arg() call, which fills all places in one pass.
            // Chained calls would treat a "%1" inside an object name as another place to fill.
            QVERIFY2(shown == held, qPrintable(QStringLiteral("%1: shows '%2', the session holds '%3'%4").arg(what, shown, held, at)));
        };
        // Every page is turned to, with events processed after each turn, before anything is
        // compared. The page changes further down do not process events again, so they rely on
        // this pass.
        for (int page = 0; page < form.PageControl1->count(); ++page) {
            form.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
        }
        form.PageControl1->setCurrentIndex(0);
        // the Objects Designer
        same(text(form, "lblFreeSpr"), QString::number(m.bank.freeSlots), "free sprites");
        same(text(form, "obName"), QString::fromStdString(m.current().name), "object name");
        same(text(form, "obInclSprites"), QString::number(m.current().frameCount), "frames of the object");
        same(QString::number(control<QComboBox>(form, "sprNumber")->count()), QString::number(m.current().frameCount), "frame numbers");
        // A negative index means no frame is selected. There is then no frame whose X could be
        // looked up, so the label is not compared.
        if (m.state.selectedFrame >= 0)
            same(text(form, "lblSSposX"), QString::number(m.frame(m.state.selectedFrame).x), "selected frame's X");
        same(text(form, "D025col"), QString::fromStdString(s.shared.D025col), "$D025");
        auto* layers = control<QListWidget>(form, "bc_clbox");
        // Row i of the list is taken as layer i, so the list must hold at least LayerCount rows in
        // the same order as the model's visible flags.
        for (int i = 0; i < LayerCount; ++i)
            same(layers->item(i)->checkState() == Qt::Checked ? "shown" : "hidden",
                 m.layers.visible[static_cast<size_t>(i)] ? "shown" : "hidden", "layer");
        // the Objects Browser
        form.PageControl1->setCurrentIndex(1);
        same(QString::number(control<QComboBox>(form, "ed_ObNumber")->count()), QString::number(m.state.objectCount), "objects listed");
        // The model counts objects from 0 and the box from 1: with currentObject 0 the box must
        // read "1".
        same(control<QComboBox>(form, "ed_ObNumber")->currentText(), QString::number(m.state.currentObject + 1), "Browser's object");
        same(text(form, "ed_ObName"), QString::fromStdString(m.current().name), "Browser's name");
        // This box shows slotCount, while the Designer's box above shows frameCount. The two are
        // separate numbers and must not be swapped here.
        same(text(form, "ed_ObInclSpr"), QString::number(m.current().slotCount), "stored sprites");
        // the Objects Editor, the Table generator, the Animation page
        form.PageControl1->setCurrentIndex(2);
        same(QString::number(control<QSlider>(form, "TrackBar1")->value()), QString::number(s.editor.zoom), "zoom level");
        form.PageControl1->setCurrentIndex(3);
        same(text(form, "fg_omin"), QString::fromStdString(s.tableFields.fg_omin), "table minimum");
        form.PageControl1->setCurrentIndex(5);
        // Only the number of rows is compared, not what each row says.
        same(QString::number(control<QListWidget>(form, "an_steps")->count()), QString::number(s.sequence.steps.size()), "animation steps");
        form.PageControl1->setCurrentIndex(0);
    }

private slots:
    void undoToTheStartAndRedoToTheEndShowTheSessionOnEveryPage()
    {
        // Declared before the form and so destroyed after it, as is the temporary folder with the
        // project in it.
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString project = dir.filePath("work.zorp");
        SaveProject(project.toStdString(), RichSession(), qtPngCoder());

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenProjectFile(project));
        // The starting point is copied from the opened window rather than taken from
        // RichSession(), so the check after the undos measures against what opening the project
        // gave.
        const Session start = form.session;

        auto menu = [&](const char* name) {
            control<QAction>(form, name)->trigger();
            form.undo->commit();  // where the menu's input event ends
        };
        // The page is turned first because a box on a hidden page cannot take the keyboard focus.
        // Selecting everything makes the first key replace the old text instead of adding to it.
        auto typeInto = [&](int page, const char* name, const QString& typed) {
            form.PageControl1->setCurrentIndex(page);
            QLineEdit* box = control<QLineEdit>(form, name);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::mouseClick(form.PageControl1, Qt::LeftButton);  // turning to something else ends the typing
            form.undo->commit();
        };
        // No commit is needed here, since the sent mouse events end the step as a user's click
        // would.
        auto click = [&](int page, const char* name) {
            form.PageControl1->setCurrentIndex(page);
            QTest::mouseClick(control<QPushButton>(form, name), Qt::LeftButton);
        };

        menu("Createnewsinglesprite1");
        QWidget* overlay = form.designer->canvas->Image2;
        test::press(overlay, {35, 30});  // frame 1 of the project
        test::moveHeld(overlay, {120, 200});
        test::release(overlay, {120, 200});
        typeInto(0, "D025col", "5");
        typeInto(0, "obName", "renamed");
        QListWidget* layers = control<QListWidget>(form, "bc_clbox");
        // The check mark is flipped rather than set, so the layer changes whichever state the
        // project was saved with. The change is made in code without an input event, hence the
        // commit after it.
        layers->item(2)->setCheckState(layers->item(2)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        form.undo->commit();
        click(5, "an_add");
        typeInto(3, "fg_omin", "20");
        click(3, "btn_Gen");
        form.PageControl1->setCurrentIndex(0);
        form.designer->objectPanel->Image8->click();  // "Create new object"
        form.undo->commit();
        // Nine edits were made above, and at least eight must have become steps. Without this
        // floor the loops below could pass with little or nothing to undo.
        QVERIFY(form.undo->history().stepCount() >= 8);
        QVERIFY(dialogs.errors.isEmpty());

        const Session end = form.session;
        compareEveryPage(form, "the last edit");
        for (int step = 1; form.undo->history().canUndo(); ++step) {
            // The name is read before the trigger; afterwards undoName() would already speak of
            // the step before it.
            const QString name = QString::fromStdString(form.undo->history().undoName());
            control<QAction>(form, "Undo1")->trigger();
            compareEveryPage(form, QStringLiteral("undoing '%1'").arg(name));
        }
        QVERIFY(SameWork(form.session, start));
        // Nothing may be edited between the two loops, because a new step drops the undone ones
        // and the end could no longer be reached.
        while (form.undo->history().canRedo()) {
            const QString name = QString::fromStdString(form.undo->history().redoName());
            control<QAction>(form, "Redo1")->trigger();
            compareEveryPage(form, QStringLiteral("redoing '%1'").arg(name));
        }
        QVERIFY(SameWork(form.session, end));
    }

    // The handlers name what they change: no step ends with a change left for the step's end to
    // tell the other pages. A drag is one step, and so is the typing in one box.
    void editsNameWhatTheyChange()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString project = dir.filePath("work.zorp");
        SaveProject(project.toStdString(), RichSession(), qtPngCoder());
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenProjectFile(project));
        QWidget* overlay = form.designer->canvas->Image2;
        auto typeInto = [&](const char* name, const QString& typed) {
            QLineEdit* box = control<QLineEdit>(form, name);
            box->setFocus();
            box->selectAll();
            for (const QChar key : typed) {
                // Keys are sent one at a time with a commit after each, so "140" passes three
                // commits. The row check below still allows one new step, which proves that typing
                // in one box is joined across commits.
                QTest::keyClicks(box, QString(key));
                form.undo->commit();  // where each key's input event ends
            }
        };
        struct Row {
            const char* name;
            std::function<void()> act;
            QString stepName;  // empty: the controller's own name
        };
        // The rows run in order on one window and build on each other: the first selects the frame
        // whose X is typed next, and the marked frames are moved by the row after the marking.
        // Moving or inserting a row can change what later rows act on.
        const std::vector<Row> rows = {
            {"a click that selects a frame and drags it",
             [&] {
                 test::press(overlay, {35, 30});
                 test::moveHeld(overlay, {80, 90});
                 test::moveHeld(overlay, {120, 200});
                 test::release(overlay, {120, 200});
             },
             "Move sprite 4"},
            {"the frame's X typed", [&] { typeInto("lblSSposX", "140"); }, {}},
            {"the frame's C64 colour typed", [&] { typeInto("SprC64Col", "7"); }, {}},
            {"another frame chosen by number",
             [&] {
                 auto* numbers = control<QComboBox>(form, "sprNumber");
                 numbers->setCurrentIndex(0);
                 // Setting the index in code does not emit activated, which Qt sends only for a
                 // user's choice, so it is emitted by hand.
                 emit numbers->activated(0);
             },
             {}},
            {"the frame's mode switched", [&] { QTest::mouseClick(control<QPushButton>(form, "bc_btnmode"), Qt::LeftButton); }, {}},
            {"a layer shown, another made current",
             [&] {
                 // Two changes, a check mark and the current row, happen before the commit and may
                 // add no more than one step together.
                 QListWidget* layers = control<QListWidget>(form, "bc_clbox");
                 layers->item(3)->setCheckState(layers->item(3)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                 layers->setCurrentRow(2);
             },
             {}},
            {"a new sprite", [&] { control<QAction>(form, "Createnewsinglesprite1")->trigger(); }, {}},
            {"the last sprite deleted", [&] { form.designer->Image5Click(); }, {}},
            {"a table generated",
             [&] {
                 form.PageControl1->setCurrentIndex(3);
                 QTest::mouseClick(control<QPushButton>(form, "btn_Gen"), Qt::LeftButton);
                 // Back to the first page, so that later rows can use the canvas again.
                 form.PageControl1->setCurrentIndex(0);
             },
             {}},
            {"the zoom's colours switched",
             [&] {
                 // Clicking a radio button that is already checked changes nothing, so the row
                 // clicks whichever of the two is off.
                 auto* all = control<QRadioButton>(form, "rb_allcol");
                 (all->isChecked() ? control<QRadioButton>(form, "rb_selcol") : all)->click();
             },
             {}},
            {"the zoom preview turned off", [&] { QTest::mouseClick(control<QCheckBox>(form, "cb_ZoomOn"), Qt::LeftButton); }, {}},
            {"frames marked with the select tool",
             [&] {
                 control<QToolButton>(form, "Image14")->click();
                 test::press(overlay, {0, 0});
                 test::moveHeld(overlay, {300, 300});
                 test::release(overlay, {300, 300});
                 control<QToolButton>(form, "Image14")->click();
             },
             {}},
            {"the marked frames moved down", [&] { control<QPushButton>(form, "Button25")->click(); }, {}},
            {"the picture reduced",
             [&] {
                 control<QAction>(form, "ReducePicture1")->trigger();
                 control<QPushButton>(form, "rp_reduce")->click();
             },
             {}},
            {"the editor's background loaded",
             [&] {
                 QImage background(40, 30, QImage::Format_RGB32);
                 background.fill(Qt::darkCyan);
                 const QString path = dir.filePath("background.png");
                 // A failed save leaves only this lambda, so the answer is not queued and the
                 // button is not pressed.
                 QVERIFY(background.save(path));
                 // The answer has to be queued before the click, because the file dialog asks for
                 // it during the click.
                 dialogs.openAnswers.push_back(path);
                 control<QPushButton>(form, "Button32")->click();
             },
             {}},
            {"the object stored",
             [&] {
                 QTest::mouseClick(control<QPushButton>(form, "Button11"), Qt::LeftButton);
                 QTest::mouseClick(control<QPushButton>(form, "bc_btnstore"), Qt::LeftButton);
             },
             {}},
            {"a frame's box ticked in the editor's list",
             [&] {
                 form.PageControl1->setCurrentIndex(2);
                 QListWidget* frames = control<QListWidget>(form, "oe_lbxcurspr");
                 // item(0) of an empty list is null, so the row stops here rather than use it.
                 QVERIFY(frames->count() > 0);
                 QListWidgetItem* first = frames->item(0);
                 first->setCheckState(first->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                 form.PageControl1->setCurrentIndex(0);
             },
             {}},
            {"an object deleted",
             [&] {
                 // Queued before the click for the same reason as the file answer: the deletion
                 // asks for confirmation while the click is handled.
                 dialogs.confirmAnswers.push_back(true);
                 control<QToolButton>(form, "Image9")->click();
             },
             {}},
        };
        for (const Row& row : rows) {
            const size_t steps = form.undo->history().stepCount();
            row.act();
            form.undo->commit();
            // Unlike the checks inside the rows, these sit in the test function itself, so the
            // first failing row ends the test and its name appears in the message.
            QVERIFY2(form.document.unnamedSteps() == 0, row.name);
            // At most one new step is allowed, and none is accepted too, since a row may only
            // change something that is not undoable, such as a selection.
            QVERIFY2(form.undo->history().stepCount() <= steps + 1, row.name);
            if (!row.stepName.isEmpty())
                QCOMPARE(QString::fromStdString(form.undo->history().undoName()), row.stepName);
        }
        QVERIFY(dialogs.errors.isEmpty());
    }
};

// The class is defined in a .cpp file, so moc's output has to be included after it for its
// meta-object to be built.
ZORP_WINDOW_TEST_MAIN(UndoEveryPageWindowTest)
#include "UndoEveryPageWindowTest.moc"
