// "Preview on C64": the buttons beside the exports open a window that runs exactly the exported program, beside
// ZORP's drawing; pause and single frame, the keyboard, "Save as GIF", and "Run in emulator" with a stand-in
// emulator that records its arguments.
#include "app/uMain.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "c64run/C64Gif.h"
#include "c64run/C64PreviewWindow.h"
#include "export/Exporter.h"
#include "export/ObjectProgram.h"
#include "export/StoredObject.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/TableGeneratorPage.h"

#include <QApplication>
#include <QTabWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zorp;

namespace {

// Gives the form two sprites that differ in mode and colours, so that a picture comparison covers
// both kinds. The form's folder is set to the one the tests themselves read disp.prg from, which
// lets them rebuild the exported bytes and compare.
void storeObject(TForm1& form)
{
    form.model = testing::modelWith({{.slot = 0, .x = 4, .y = 2, .c64Color1 = 1, .data = testing::spriteBytes(0x3C, 0)},
                                     {.slot = 1, .x = 40, .y = 9, .c64Color1 = 7, .c64Color2 = 2, .c64Color3 = 5,
                                      .mode = 1, .data = testing::spriteBytes(0x1B, 0)}});
    form.startDirectory = ZORP_C64_PROGRAMS;
}

// The preview window the last click opened.
C64PreviewWindow* openedPreview()
{
    // The loop does not stop at the first match, so with several previews open the result depends
    // on the order Qt lists them in. A test that opens a second window therefore calls closeAll
    // first. The result is null when none is visible.
    C64PreviewWindow* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<C64PreviewWindow*>(widget); preview && preview->isVisible())
            found = preview;
    return found;
}

// Finds a child by object name and type together; a right name on another widget class counts as
// missing. qFatal ends the whole test program instead of failing one test, so callers use the
// result without a null check.
template <typename T>
T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void closeAll()
{
    // The list is a copy of the pointers. A window that deletes itself on close only posts that
    // deletion, so the pointers still to be visited stay valid during the loop.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<C64PreviewWindow*>(widget))
            widget->close();
    // Carries out the posted deletions now instead of waiting for the event loop, so no closed
    // window lives on into the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// QtTest finds the tests through the private slots and runs them in the order they are declared; a
// new test needs only a new slot here.
class C64PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test, also when a failed QVERIFY has returned early, so a
    // window left open cannot be taken for the next test's preview.
    void cleanup() { closeAll(); }

    void objectPreviewRunsTheExportedProgramBesideTheBrowsersDrawing()
    {
        TForm1 form;
        storeObject(form);
        control<QPushButton>(&form, "bc_c64preview")->click();
        C64PreviewWindow* preview = openedPreview();
        QVERIFY(preview);
        const std::vector<uint8_t> exported =
            ObjectProgramBytes(form.model, *ReadDisplayer(form.startDirectory, "disp.prg"), true);
        QCOMPARE(preview->windowTitle(), QString("Object 1 on a C64"));

        auto* pause = control<QPushButton>(preview, "c64_pause");
        auto* step = control<QPushButton>(preview, "c64_step");
        pause->click();
        QVERIFY(step->isEnabled());
        // While paused, 100 ms of running event loop must add no frame; a single step must then
        // add exactly one.
        const int frames = preview->run().frameCount();
        QTest::qWait(100);
        QCOMPARE(preview->run().frameCount(), frames);
        step->click();
        QCOMPARE(preview->run().frameCount(), frames + 1);

        preview->advance(10);
        auto* status = control<QLabel>(preview, "c64_status");
        QVERIFY2(status->text().contains("the same as ZORP's drawing"), qPrintable(status->text()));

        // the window ran the export's own bytes: a fresh run of them shows the same frame
        C64Run fresh;
        std::string error;
        QVERIFY(fresh.start(exported, nullptr, error));
        // Emulating the same bytes for the same number of frames has to give the same picture, so
        // a difference means the window ran another program or ran it differently.
        fresh.runFrames(preview->run().frameCount());
        QVERIFY(fresh.frame().colours == preview->run().frame().colours);

        // a key on the C64's keyboard ends the displayer: the sprites go, and the drawing differs
        QWidget* screen = control<QWidget>(preview, "c64_screen");
        screen->setFocus();
        // The key is held down over three frames before it is released, since the program can only
        // notice it while frames are running.
        QTest::keyPress(screen, Qt::Key_Space);
        preview->advance(3);
        QTest::keyRelease(screen, Qt::Key_Space);
        preview->advance(3);
        QVERIFY2(status->text().contains("pixels differ"), qPrintable(status->text()));
    }

    void everyDisplayerExportHasItsPreview()
    {
        TForm1 form;
        storeObject(form);
        struct Row {
            const char* button;
            QString title;
        };
        const std::vector<Row> rows = {
            {"bc_c64fonts", "Object 1 as fonts on a C64"},
            {"fg_c64preview", "Table 1 on a C64"},
        };
        for (const Row& row : rows) {
            control<QPushButton>(&form, row.button)->click();
            C64PreviewWindow* preview = openedPreview();
            QVERIFY2(preview, row.button);
            QCOMPARE(preview->windowTitle(), row.title);
            preview->advance(5);
            QVERIFY(preview->run().running());
            // Without this, openedPreview could return the window of the row before.
            closeAll();
        }
        auto* animation = control<QPushButton>(&form, "an_c64preview");
        QVERIFY(!animation->isEnabled());  // no step yet, as "Save animation with displayer"
    }

    // The animation's preview draws beside the C64 the step the displayer shows, frame by frame.
    void animationPreviewFollowsTheStepShown()
    {
        TForm1 form;
        storeObject(form);
        form.model.state.objectCount = 2;
        // The second object has one sprite with another shape, place and colour, so drawing the
        // wrong step would show up as differing pixels.
        testing::storeSprites(form.model, 1, {{.slot = 5, .x = 60, .y = 30, .c64Color1 = 3,
                                                .data = testing::spriteBytes(0x81, 0)}});
        form.session.sequence.steps = {{0, 3}, {1, 2}};
        form.show();
        form.PageControl1->setCurrentIndex(5);  // the Animation page shows the sequence
        // The steps were written straight into the session, so the form has to be told before the
        // button's state can follow.
        form.SessionChanged();
        auto* button = control<QPushButton>(&form, "an_c64preview");
        QVERIFY(button->isEnabled());
        button->click();
        C64PreviewWindow* preview = openedPreview();
        QVERIFY(preview);
        // With the window paused, only the calls of advance below move it on, and each status text
        // belongs to a known frame.
        control<QPushButton>(preview, "c64_pause")->click();
        auto* status = control<QLabel>(preview, "c64_status");
        preview->advance(3);
        // Checking after every single frame catches a step that changes one frame early or late,
        // which a check at the end could miss.
        for (int frame = 0; frame < 30; ++frame) {
            preview->advance(1);
            QVERIFY2(status->text().contains("the same as ZORP's drawing"), qPrintable(status->text()));
        }
    }

    void saveAsGifWritesTheFramesFromTheStart()
    {
        TForm1 form;
        storeObject(form);
        control<QPushButton>(&form, "bc_c64preview")->click();
        C64PreviewWindow* preview = openedPreview();
        QVERIFY(preview);
        control<QPushButton>(preview, "c64_pause")->click();
        // Read after the pause, with the coming step already counted: paused at frame 7, the file
        // must hold 8 frames.
        const int frames = preview->run().frameCount() + 1;
        control<QPushButton>(preview, "c64_step")->click();

        QTemporaryDir folder;
        ScriptedDialogs dialogs;
        // The answer has to be queued before the click, because the dialog is asked for while
        // click() is still running.
        dialogs.saveAnswers.push_back(folder.filePath("hero.gif"));
        control<QPushButton>(preview, "c64_savegif")->click();
        QCOMPARE(dialogs.saveCalls.size(), size_t{1});
        QCOMPARE(dialogs.saveCalls[0].defaultExt, QString(".gif"));

        const std::vector<uint8_t> exported =
            ObjectProgramBytes(form.model, *ReadDisplayer(form.startDirectory, "disp.prg"), true);
        C64Run fresh;
        std::string error;
        QVERIFY(fresh.start(exported, nullptr, error));
        C64GifWriter gif(form.model.palette, 1);
        // Each frame is run first and added afterwards, so the expected file starts with the
        // picture after frame 1, not with the state before it.
        for (int i = 0; i < frames; ++i) {
            fresh.runFrames(1);
            gif.addFrame(fresh.frame());
        }
        const std::vector<uint8_t> expected = gif.finish();
        QFile file(folder.filePath("hero.gif"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(written, QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size())));
    }

    void runInEmulatorStartsTheCommandWithTheFileAndKeepsIt()
    {
        QTemporaryDir folder;
        const QString script = folder.filePath("emulator.sh");
        const QString record = folder.filePath("arguments.txt");
        {
            // The inner block closes the file before the script is started: its text is then on
            // disk, and Linux refuses to run a file that is still open for writing.
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The arguments go to a .part file that is renamed when complete, so once the record
            // exists it is whole. The quoted "$@" keeps an argument with spaces on one line.
            file.write(("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + record + "'.part\nmv '" + record +
                        "'.part '" + record + "'\n").toUtf8());
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        TForm1 form;
        storeObject(form);
        control<QPushButton>(&form, "bc_c64preview")->click();
        C64PreviewWindow* preview = openedPreview();
        QVERIFY(preview);
        auto* command = control<QLineEdit>(preview, "c64_emulatorcommand");
        auto* hint = control<QLabel>(preview, "c64_emulatorhint");
        QCOMPARE(command->text(), QString("x64sc -autostart %f"));

        command->setText("no-such-emulator-zorp %f");
        // setText does not emit editingFinished, so it is emitted by hand, as if the user had left
        // the field.
        emit command->editingFinished();
        QVERIFY2(hint->text().contains("is not on the PATH") && hint->text().contains("%f"), qPrintable(hint->text()));

        command->setText("'" + script + "' -autostart %f");
        control<QPushButton>(preview, "c64_runemulator")->click();
        // The command runs as a process of its own, so its record may appear some time after
        // click() has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList arguments = QString::fromUtf8(recorded.readAll()).trimmed().split('\n');
        QCOMPARE(arguments.size(), 2);
        QCOMPARE(arguments[0], QString("-autostart"));
        QVERIFY(arguments[1].endsWith("/objdisp.prg"));
        // The script has already ended here, so this also checks that the program file outlives
        // the command that was given it.
        QFile program(arguments[1]);
        QVERIFY(program.open(QIODevice::ReadOnly));
        const std::vector<uint8_t> exported =
            ObjectProgramBytes(form.model, *ReadDisplayer(form.startDirectory, "disp.prg"), true);
        QCOMPARE(program.readAll(),
                 QByteArray(reinterpret_cast<const char*>(exported.data()), static_cast<qsizetype>(exported.size())));

        // the command is kept for the next window
        closeAll();
        control<QPushButton>(&form, "bc_c64preview")->click();
        QCOMPARE(control<QLineEdit>(openedPreview(), "c64_emulatorcommand")->text(), "'" + script + "' -autostart %f");
    }

    void ownRomsAreAskedForAndAWrongFolderIsRefused()
    {
        TForm1 form;
        storeObject(form);
        control<QPushButton>(&form, "bc_c64preview")->click();
        C64PreviewWindow* preview = openedPreview();
        QVERIFY(preview);
        QTemporaryDir folder;
        QFile kernal(folder.filePath("kernal"));
        QVERIFY(kernal.open(QIODevice::WriteOnly));
        // The folder holds a kernal file of 8192 zero bytes and nothing else, so the error has to
        // name the missing basic.
        kernal.write(QByteArray(0x2000, '\0'));
        kernal.close();
        ScriptedDialogs dialogs;
        dialogs.openAnswers.push_back(folder.filePath("kernal"));
        auto* ownRoms = control<QCheckBox>(preview, "c64_ownroms");
        ownRoms->click();
        QCOMPARE(dialogs.openCalls.size(), size_t{1});
        QCOMPARE(dialogs.errors.size(), qsizetype{1});
        QVERIFY2(dialogs.errors[0].contains("basic"), qPrintable(dialogs.errors[0]));
        QVERIFY(!ownRoms->isChecked());
        QVERIFY(control<QLabel>(preview, "c64_status")->text().contains("stand-in KERNAL"));
    }
};

// The .moc file is included below because a class with Q_OBJECT in a .cpp file needs its generated
// code in the same translation unit.
ZORP_WINDOW_TEST_MAIN(C64PreviewWindowTest)
#include "C64PreviewWindowTest.moc"
