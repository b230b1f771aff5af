// The "Animation" page: three objects made from one picture, sequenced, previewed and played.
#include "app/uMain.h"
#include "browser/AnimationPage.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "export/AnimationProgram.h"
#include "export/Exporter.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"
#include "widgets/UndoController.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zorp;

class AnimationPageWindowTest : public QObject {
    Q_OBJECT

    // A red picture; object k (1..3) is k frames of C64 colour k + 1 in a row, stored.
    static void threeObjects(TForm1& form)
    {
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));  // PC colour 0x0000FF
        form.designer->SetPicture(picture);
        for (int k = 1; k <= 3; ++k) {
            if (k > 1)
                form.findChild<QToolButton*>("Image8")->click();
            form.model.current().frameCount = k;
            for (int i = 0; i < k; ++i) {
                form.model.frame(i).pcColor1 = 0x0000FF;
                form.model.frame(i).c64Color1 = k + 1;
            }
            form.findChild<QPushButton*>("bc_btnstore")->click();
        }
    }

    static PcColor previewPixel(TForm1& form, int x, int y)
    {
        return form.animationPage->an_preview->canvas().pixel(x, y);
    }

private slots:
    void pageReplacesThePlaceholder()
    {
        TForm1 form;
        QCOMPARE(form.PageControl1->widget(5)->objectName(), QString("TabSheet6"));
        for (const QLabel* label : form.PageControl1->widget(5)->findChildren<QLabel*>())
            QVERIFY(!label->text().startsWith("Under construction"));
        QVERIFY(!form.findChild<QPushButton*>("an_play")->isEnabled());
    }

    void sequenceEditsAndPreview()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        threeObjects(form);
        form.show();
        form.PageControl1->setCurrentIndex(5);
        AnimationPage& page = *form.animationPage;
        QCOMPARE(page.an_object->count(), 3);
        QCOMPARE(page.an_object->itemText(2), QString("3 New Object 3"));

        page.an_delay->setValue(12);
        page.an_addall->click();
        QCOMPARE(form.session.sequence.steps, (std::vector<SequenceStep>{{0, 12}, {1, 12}, {2, 12}}));
        QCOMPARE(page.an_steps->count(), 3);
        QCOMPARE(page.an_steps->item(1)->text(), QString("2.  2 New Object 2  -  12 frames"));
        QCOMPARE(page.an_steps->currentRow(), 2);

        // The stopped preview shows the selected step, object 3: three sprites of colour 4 side by side.
        QCOMPARE(previewPixel(form, 60, 10), form.model.palette[4]);
        QCOMPARE(previewPixel(form, 80, 10), form.model.palette[0]);  // background 0, beyond the object

        page.an_steps->setCurrentRow(1);
        QCOMPARE(previewPixel(form, 30, 10), form.model.palette[3]);
        QCOMPARE(previewPixel(form, 60, 10), form.model.palette[0]);
        page.an_delay->setValue(5);
        QCOMPARE(form.session.sequence.steps[1].delay, 5);
        page.an_object->setCurrentIndex(0);
        emit page.an_object->activated(0);
        QCOMPARE(form.session.sequence.steps[1].object, 0);
        page.an_up->click();
        QCOMPARE(form.session.sequence.steps, (std::vector<SequenceStep>{{0, 5}, {0, 12}, {2, 12}}));
        QCOMPARE(page.an_steps->currentRow(), 0);
        QVERIFY(!page.an_up->isEnabled());
        page.an_down->click();
        page.an_down->click();
        QCOMPARE(form.session.sequence.steps, (std::vector<SequenceStep>{{0, 12}, {2, 12}, {0, 5}}));
        page.an_add->click();  // after the selected (last) step, with the fields' object and delay
        QCOMPARE(form.session.sequence.steps.back(), (SequenceStep{0, 5}));
        page.an_remove->click();
        page.an_remove->click();
        QCOMPARE(form.session.sequence.steps, (std::vector<SequenceStep>{{0, 12}, {2, 12}}));
        QCOMPARE(page.an_steps->currentRow(), 1);

        // Settings belong to the work; background, 2x and onion skin show in the preview.
        page.an_pingpong->click();
        QCOMPARE(form.session.sequence.mode, PlaybackMode::PingPong);
        page.an_speed->setCurrentIndex(3);
        emit page.an_speed->activated(3);
        QCOMPARE(form.session.sequence.speedPercent, 200);
        page.an_bkcol->setCurrentIndex(6);
        emit page.an_bkcol->activated(6);
        QCOMPARE(form.session.sequence.background, 6);
        QCOMPARE(previewPixel(form, 449, 449), form.model.palette[6]);
        page.an_zoom->setCurrentIndex(1);
        emit page.an_zoom->activated(1);
        QCOMPARE(form.session.sequence.scale, 2);
        QCOMPARE(page.an_zoom->currentText(), QString("2x"));
        // object pixel (70, 20) at 2x, as the preview shows it
        QCOMPARE(pcFromArgb(page.an_preview->grab().toImage().pixel(140, 40)), form.model.palette[4]);
        page.an_onion->click();
        QVERIFY(form.session.sequence.onionSkin);
        // step 2 (object 3) over step 1 (object 1): the first sprite covers, so the onion shows nowhere there
        QCOMPARE(previewPixel(form, 10, 10), form.model.palette[4]);

        // Deleting object 1 in the designer drops its step and renumbers the others.
        form.PageControl1->setCurrentIndex(0);
        form.designer->objectPanel->obNumberChange(0);
        dialogs.confirmAnswers = {true};
        form.findChild<QToolButton*>("Image9")->click();
        QCOMPARE(form.session.sequence.steps, (std::vector<SequenceStep>{{1, 12}}));
        form.PageControl1->setCurrentIndex(5);
        QCOMPARE(page.an_steps->count(), 1);
        QCOMPARE(page.an_steps->item(0)->text(), QString("1.  2 New Object 3  -  12 frames"));
    }

    // The sequence, its settings and every object's frames are part of the project; opening shows them.
    void projectKeepsTheAnimation()
    {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir folder;
        const QString project = folder.filePath("walk.zorp");
        ScriptedDialogs dialogs;
        TForm1 form;
        threeObjects(form);
        form.model.frame(2).c64Color3 = 9;  // object 3, not stored: only its design frame knows it
        form.show();
        form.PageControl1->setCurrentIndex(5);
        AnimationPage& page = *form.animationPage;
        page.an_delay->setValue(3);
        page.an_addall->click();
        page.an_pingpong->click();
        page.an_onion->click();
        page.an_play->click();
        const Session saved = form.session;
        dialogs.saveAnswers.push_back(project);
        form.findChild<QAction*>("SaveProjectAs1")->trigger();
        QVERIFY(dialogs.errors.isEmpty());

        form.findChild<QAction*>("NewProject1")->trigger();
        QVERIFY(!page.playing());
        QCOMPARE(page.an_steps->count(), 0);
        QCOMPARE(page.an_object->count(), 1);
        QVERIFY(page.an_loop->isChecked());

        dialogs.openAnswers.push_back(project);
        form.findChild<QAction*>("OpenProject1")->trigger();
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(form.session == saved);
        QCOMPARE(page.an_steps->count(), 3);
        QCOMPARE(page.an_object->count(), 3);
        QVERIFY(page.an_pingpong->isChecked());
        QVERIFY(page.an_onion->isChecked());
        QCOMPARE(form.model.frame(2).c64Color3, 9);
        form.designer->objectPanel->obNumberChange(1);
        QCOMPARE(form.model.current().frameCount, 2);
        QCOMPARE(form.model.frame(1).c64Color1, 3);
    }

    // "Save animation with displayer": refused before the file dialog when the C64 cannot show a step, otherwise
    // the C64 program of the sequence through the save dialog.
    void saveAnimationWithDisplayer()
    {
        QTemporaryDir folder;
        QFile displayer(folder.filePath("animdisp.prg"));
        QVERIFY(displayer.open(QIODevice::WriteOnly));
        displayer.write(QByteArray("\x00\x1d\x4c\x10\x1d", 5));
        displayer.close();
        ScriptedDialogs dialogs;
        TForm1 form;
        form.startDirectory = folder.path().toStdString();
        threeObjects(form);
        form.model.current().frameCount = 9;  // object 3: nine sprites in one step
        for (int i = 0; i < 9; ++i)
            form.model.frame(i).pcColor1 = 0x0000FF;
        form.findChild<QPushButton*>("bc_btnstore")->click();
        form.show();
        form.PageControl1->setCurrentIndex(5);
        AnimationPage& page = *form.animationPage;
        page.an_addall->click();
        page.an_saveprg->click();
        QCOMPARE(dialogs.errors, QStringList({QString::fromStdString(AnimationRefusal(form.model, form.session.sequence))}));
        QVERIFY(dialogs.errors[0].contains("9 sprites"));
        QVERIFY(dialogs.saveCalls.empty());

        page.an_remove->click();  // the step of object 3
        const QString out = folder.filePath("walk.prg");
        dialogs.saveAnswers = {out};
        page.an_saveprg->click();
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(dialogs.saveCalls.size(), size_t(1));
        QCOMPARE(dialogs.saveCalls[0].filter, QString("PRG (ZORP Animation+Displayer File)|*.prg|Save to disk image (.d64)|*.d64"));
        // The offered name is not the displayer's own: saved in the start folder, it would replace animdisp.prg.
        QCOMPARE(dialogs.saveCalls[0].fileName, QString("animation"));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const std::vector<uint8_t> expected =
            AnimationProgramBytes(form.model, form.session.sequence, *ReadDisplayer(form.startDirectory, "animdisp.prg"));
        QCOMPARE(bytes, QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size())));
        QCOMPARE(static_cast<uint8_t>(bytes[1]), uint8_t(0x1D));  // loads to $1D00
    }

    // Each change of the sequence and each object operation is one undo step with its own name.
    void changesAreUndoSteps()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        threeObjects(form);
        form.show();
        form.undo->reset();
        form.PageControl1->setCurrentIndex(5);
        AnimationPage& page = *form.animationPage;
        auto* undo = form.findChild<QAction*>("Undo1");
        auto* redo = form.findChild<QAction*>("Redo1");
        QTest::mouseClick(page.an_addall, Qt::LeftButton);
        QCOMPARE(undo->text(), QString("Undo Add all objects in order"));
        page.an_steps->setCurrentRow(0);
        QTest::mouseClick(page.an_down, Qt::LeftButton);
        QCOMPARE(undo->text(), QString("Undo Move down step 1"));
        QCOMPARE(form.session.sequence.steps[1].object, 0);
        QTest::mouseClick(page.an_onion, Qt::LeftButton);
        QCOMPARE(undo->text(), QString("Undo Onion skin"));

        undo->trigger();
        QVERIFY(!form.session.sequence.onionSkin);
        QVERIFY(!page.an_onion->isChecked());
        undo->trigger();
        QCOMPARE(form.session.sequence.steps[0].object, 0);
        undo->trigger();
        QVERIFY(form.session.sequence.steps.empty());
        QCOMPARE(page.an_steps->count(), 0);
        redo->trigger();
        QCOMPARE(page.an_steps->count(), 3);

        // Objects: create and delete, each one step; undoing the delete brings the object and its step back.
        form.PageControl1->setCurrentIndex(0);
        QTest::mouseClick(form.findChild<QToolButton*>("Image8"), Qt::LeftButton);
        QCOMPARE(undo->text(), QString("Undo Create new object"));
        QCOMPARE(form.model.state.objectCount, 4);
        form.designer->objectPanel->obNumberChange(0);
        form.undo->commit();
        QCOMPARE(undo->text(), QString("Undo Switch to object 1"));
        dialogs.confirmAnswers = {true};
        QTest::mouseClick(form.findChild<QToolButton*>("Image9"), Qt::LeftButton);
        QCOMPARE(undo->text(), QString("Undo Delete object 1"));
        QCOMPARE(form.session.sequence.steps.size(), size_t(2));
        undo->trigger();
        QCOMPARE(form.model.state.objectCount, 4);
        QCOMPARE(form.model.current().name, std::string("New Object 1"));
        QCOMPARE(form.session.sequence.steps.size(), size_t(3));
        QCOMPARE(form.model.current().frameCount, 1);
    }

    void playAndStop()
    {
        TForm1 form;
        threeObjects(form);
        form.show();
        form.PageControl1->setCurrentIndex(5);
        AnimationPage& page = *form.animationPage;
        page.an_delay->setValue(1);
        page.an_addall->click();
        page.an_play->click();
        QVERIFY(page.playing());
        QCOMPARE(page.an_play->text(), QString("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(page.an_position->text().contains("playing"), 2000);
        // With delays of one frame all three steps come round within a fraction of a second.
        QSet<PcColor> seen;
        QElapsedTimer time;
        time.start();
        while (seen.size() < 3 && time.elapsed() < 3000) {
            QTest::qWait(5);
            seen.insert(previewPixel(form, 10, 10));
        }
        QCOMPARE(seen.size(), 3);
        page.an_play->click();
        QVERIFY(!page.playing());
        QCOMPARE(page.an_play->text(), QString("Play"));
        QCOMPARE(page.an_position->text(), QString("Step 3 of 3"));
    }
};

ZORP_WINDOW_TEST_MAIN(AnimationPageWindowTest)
#include "AnimationPageWindowTest.moc"
