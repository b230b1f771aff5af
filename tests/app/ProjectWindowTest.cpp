// Projects in the window: save, close and reopen carry on exactly (every export is the same again), bad files are
// refused with the work untouched, unsaved work is never dropped without asking, and the title says where it is.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/FontConverterPanel.h"
#include "designer/GlobalsStrip.h"
#include "designer/ObjectPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "document/ProjectFile.h"
#include "export/Exporter.h"
#include "model/Objects.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureImage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zorp;
using namespace zorp::testing;

namespace {

// Drives real main windows through their menu actions and panels, while ScriptedDialogs holds
// queued answers and records the texts and errors shown. makeRichWork fills a session with varied
// work, and allExports turns it into named byte arrays that can be compared before and after a
// reopen. Answers must be queued before the action that needs them. Where work passes through a
// file to another window, the first window is gone before the second opens. trigger uses the found
// action directly, so the name must belong to an existing one.
void trigger(TForm1& form, const char* action) { form.findChild<QAction*>(action)->trigger(); }

// Work that touches every part of the session: a picture, two objects with stored and edited sprites (one of
// them made by the font converter), "Optimize", all six tables generated, changed export options.
void makeRichWork(TForm1& form, ScriptedDialogs& dialogs)
{
    QImage picture(450, 450, QImage::Format_RGB32);
    // Red marks pixels where x/3 + y/5 divides by 4, blue those of the rest where x*y divides by
    // 7. At (9, 5) the sum is 3 + 1 = 4, so red; at (7, 5) it is 3, but 35 divides by 7, so blue.
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 450; ++x)
            picture.setPixel(x, y, ((x / 3 + y / 5) % 4 == 0) ? qRgb(255, 0, 0) : ((x * y) % 7 == 0 ? qRgb(0, 0, 255) : qRgb(0, 255, 0)));
    form.designer->SetPicture(picture);
    form.designer->BitmapChanged();
    SpriteModel& model = form.model;
    for (int f = 0; f < model.current().frameCount; ++f) {
        // PC colours carry red in the lowest byte, so 0x0000FF goes with C64 colour 2 (red) and
        // 0xFF0000, blue, with C64 colour 6. The mode alternates and x moves by 0, 40, 80, 0 for
        // frames 0 to 3, so neighbouring frames differ.
        model.frame(f).pcColor1 = 0x0000FF;  // red
        model.frame(f).c64Color1 = 2;
        model.frame(f).mode = f % 2;
        model.frame(f).pcColor2 = 0xFF0000;
        model.frame(f).c64Color2 = 6;
        model.frame(f).x += 40 * (f % 3);
    }
    form.designer->storePanel->Store();
    model.slot(2).data[5] ^= 0xFF;  // an edited pixel row
    // Gives two bank slots equal bytes before Optimize runs, so the bank it works on holds
    // duplicate sprite data.
    model.bank.bankSlots[4].data = model.bank.bankSlots[3].data;
    form.browser->Button20Click();  // Optimize
    model.current().name = "Hero";

    form.designer->objectPanel->Image8Click();  // a second object, from the font converter
    form.designer->fontConverter->_od_chars->setText("Zo");
    form.designer->fontConverter->Button39Click();
    form.designer->storePanel->Store();

    TableGeneratorPage& tables = *form.tableGenerator;
    // The table is selected first because all tables share the input fields. Each gets its own
    // values, so tables mixed up on saving or loading would show: for t = 2 the formula is
    // sin(x*3)+x, with -3 in fg_xmin, 274 in fg_olnt, 20 in fg_omin and fg_cbinv checked.
    for (int t = 0; t < TableCount; ++t) {
        tables.fg_seltab->setCurrentIndex(t);
        tables.tablePanel->fg_cbquot->setEditText(QString("sin(x*%1)+x").arg(t + 1));
        tables.tablePanel->fg_xmin->setText(QString::number(-t - 1));
        tables.tablePanel->Button16Click();
        tables.fg_olnt->setText(QString::number(200 + 37 * t));
        tables.fg_omin->setText(QString::number(10 * t));
        tables.fg_cbinv->setChecked(t % 2 == 0);
        tables.btn_GenClick();
    }
    tables.fg_seltab->setCurrentIndex(2);
    tables.animation->fg_sprofs->setText("21");
    tables.animation->fg_sprcnt->setValue(5);
    form.browser->ob_cb00->setChecked(false);
    form.browser->Panel14->ob_ecol->setText("5");
    form.browser->Panel14->ob_cballcol->setChecked(false);
    // By default a failed QVERIFY leaves just this helper: the failure is recorded, but the
    // calling test runs on.
    QVERIFY(dialogs.errors.isEmpty());
}

// Every export of the work, by its name: the four sprite files, the object program, fonts + screen, both table
// files and the Browser's three views.
std::map<QString, QByteArray> allExports(TForm1& form, ScriptedDialogs& dialogs, const QString& folder)
{
    std::map<QString, QByteArray> out;
    BrowserPage& browser = *form.browser;
    const auto save = [&](const QString& name, const std::function<void()>& button) {
        const QString path = folder + "/" + name;
        // Queued before the click because the save dialog takes its answer during the call. The
        // file is read back right after it, so the map holds the bytes themselves and not a path.
        dialogs.saveAnswers.push_back(path);
        button();
        out[name] = readAll(path);
    };
    for (int object = 0; object < form.model.state.objectCount; ++object) {
        browser.ed_ObNumber->setCurrentIndex(object);
        const QString o = QString::number(object);
        save("bank" + o + ".zsb", [&] { browser.Button3Click(); });
        save("map" + o + ".zpf", [&] { browser.Button10Click(); });
        save("object" + o + ".zsp", [&] { browser.Button12Click(); });
        save("positions" + o + ".zpc", [&] { browser.Button13Click(); });
        save("objdisp" + o + ".prg", [&] { browser.Button14Click(); });
        browser.Button30Click();
        save("fonts" + o + ".prg", [&] { browser.Panel14->Button29Click(); });
        browser.Panel14->Button28Click();
        const auto view = [&](const QString& name) {
            // The raw bytes are copied, so they stay when the next button draws another view. View
            // names have no extension, which keeps bank0 apart from the file entry bank0.zsb.
            const QImage image = browser.Image3->picture();
            out[name] = QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        };
        browser.EdClrShowObject();
        view("show" + o);
        browser.Button7Click();
        view("bank" + o);
        browser.Button19Click();
        view("map" + o);
    }
    for (int t = 0; t < TableCount; ++t) {
        form.tableGenerator->fg_seltab->setCurrentIndex(t);
        const QString n = QString::number(t);
        save("table" + n + ".ztb", [&] { form.tableGenerator->fg_SaveTBClick(); });
        save("tabledisp" + n + ".prg", [&] { form.tableGenerator->Button31Click(); });
    }
    return out;
}

// A window whose displayer files lie in a folder of its own.
void giveDisplayers(TForm1& form, const QTemporaryDir& folder)
{
    // Both windows of a comparison get the same folder and the same displayer bytes, so a
    // difference between their exported programs has to come from the work.
    form.startDirectory = folder.path().toStdString();
    for (const char* name : {"disp.prg", "fntdisp.prg", "tbldisp.prg"})
        writeFile(folder.filePath(name), QByteArray::fromHex("001aa9008d20d0ea60"));
}

}  // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // a data folder of this run's own: tests running at the same time keep their recent lists and
        // recovery files apart
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("ZORP ProjectWindowTest %1").arg(QCoreApplication::applicationPid()));
    }
    // The folder belongs to this process number alone, so without the removal each run would leave
    // another one behind.
    void cleanupTestCase() { QDir(TForm1::dataFolder()).removeRecursively(); }

    void reopenedWorkGivesTheSameExportsAndTheSameFile()
    {
        QTemporaryDir folder;
        const QString project = folder.filePath("work.zorp");
        // Declared outside the block because they outlast the first window. Its dialogs and form
        // are destroyed before the second window opens, so the project file is what carries the
        // work across.
        std::map<QString, QByteArray> before;
        Session saved;
        {
            ScriptedDialogs dialogs;
            TForm1 form;
            giveDisplayers(form, folder);
            makeRichWork(form, dialogs);
            QVERIFY(form.isModified());
            QVERIFY(form.windowTitle().endsWith("*"));
            dialogs.saveAnswers.push_back(project);
            trigger(form, "SaveProject1");  // no file yet: "Save Project As..."
            QCOMPARE(dialogs.saveCalls.back().title, QString("Save Project As.."));
            QVERIFY(!form.isModified());
            QCOMPARE(form.windowTitle(), QString("Z.O.R.P. v1.0 by Qwelt - work.zorp"));
            QCOMPARE(form.status(), SavedFileText(project, QFileInfo(project).size()));
            QVERIFY(form.status().startsWith("Saved work.zorp, "));
            // Copied before the exports, since those switch the Browser's object and the selected
            // table; the copy has to match what was written to the file.
            saved = form.session;
            QDir().mkpath(folder.filePath("before"));
            before = allExports(form, dialogs, folder.filePath("before"));
            QVERIFY(dialogs.errors.isEmpty());
        }
        const QByteArray firstFile = readAll(project);
        ScriptedDialogs dialogs;
        TForm1 form;
        giveDisplayers(form, folder);
        dialogs.openAnswers.push_back(project);
        trigger(form, "OpenProject1");
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(form.session == saved);
        QVERIFY(!form.isModified());
        QCOMPARE(form.windowTitle(), QString("Z.O.R.P. v1.0 by Qwelt - work.zorp"));
        QCOMPARE(form.browser->ob_cb00->isChecked(), false);
        QCOMPARE(form.browser->Panel14->ob_ecol->text(), QString("5"));
        QVERIFY(form.designer->canvas->Image1->picture() == imageFromPicture(saved.picture));

        // The window knows its file after opening, so no save answer is queued. Writing the
        // unchanged session has to give the same bytes, so nothing in the file may vary from one
        // save to the next.
        trigger(form, "SaveProject1");
        QCOMPARE(readAll(project), firstFile);

        QDir().mkpath(folder.filePath("after"));
        const std::map<QString, QByteArray> after = allExports(form, dialogs, folder.filePath("after"));
        // Equal sizes and a successful at for each earlier name mean that both maps hold the same
        // names; at throws for a missing one. The check for empty bytes keeps two equally empty
        // exports from passing as a match.
        QCOMPARE(after.size(), before.size());
        for (const auto& [name, bytes] : before) {
            QVERIFY2(!bytes.isEmpty(), qPrintable(name));
            QVERIFY2(after.at(name) == bytes, qPrintable(name));
        }
    }

    void aBadFileIsRefusedAndTheWorkStays()
    {
        QTemporaryDir folder;
        const QString bad = folder.filePath("bad.zorp");
        // The refusal has to come from the number under sprites, and the message must name both
        // the file and that field so that the user can find the cause.
        writeFile(bad, "{\"format\": \"ZORP project\", \"version\": 1, \"sprites\": 3}");
        ScriptedDialogs dialogs;
        TForm1 form;
        // Makes the work count as unsaved, so opening asks first. The answer is Discard and the
        // session still has to stay: old work may go once the new file has been read successfully,
        // not before.
        form.model.frame(0).x = 77;
        const Session before = form.session;
        dialogs.openAnswers.push_back(bad);
        dialogs.saveChangesAnswers.push_back(SaveChoice::Discard);
        trigger(form, "OpenProject1");
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY(dialogs.errors[0].contains(bad));
        QVERIFY(dialogs.errors[0].contains("sprites"));
        QVERIFY(form.session == before);
        QVERIFY(form.projectPath().isEmpty());
    }

    void unsavedWorkIsNeverDroppedWithoutAsking()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        // Shown so that isVisible can later tell a refused exit from an accepted one.
        form.show();
        trigger(form, "NewProject1");  // nothing unsaved: no question
        QVERIFY(dialogs.saveChangesTexts.isEmpty());

        // The model is written directly, without a control or a call to SessionChanged, and the
        // question still has to come.
        form.model.frame(0).x = 50;
        dialogs.saveChangesAnswers = {SaveChoice::Cancel};
        trigger(form, "NewProject1");
        QCOMPARE(form.model.frame(0).x, 50);
        dialogs.saveChangesAnswers = {SaveChoice::Cancel};
        trigger(form, "Exit1");
        QVERIFY(form.isVisible());
        QCOMPARE(dialogs.confirmTexts, QStringList());  // not "Exit ZORP ?" as well
        dialogs.saveChangesAnswers = {SaveChoice::Cancel};
        QVERIFY(!form.close());
        // New, Exit and close each asked once and were cancelled; the first New, with nothing
        // unsaved, added no text.
        QCOMPARE(dialogs.saveChangesTexts.size(), 3);
        QCOMPARE(dialogs.saveChangesTexts[0], QString("Save the changes to the new project?"));

        dialogs.saveChangesAnswers = {SaveChoice::Discard};
        trigger(form, "NewProject1");
        QCOMPARE(form.model.frame(0).x, 0);
        QVERIFY(!form.isModified());
        QCOMPARE(form.windowTitle(), QString("Z.O.R.P. v1.0 by Qwelt"));

        // "Save" with the dialog cancelled keeps the work and the window
        form.model.frame(0).x = 60;
        dialogs.saveChangesAnswers = {SaveChoice::Save};
        trigger(form, "NewProject1");
        QCOMPARE(form.model.frame(0).x, 60);
    }

    void aNewProjectIsTheStartUpWork()
    {
        ScriptedDialogs dialogs;
        // An untouched window serves as the measure. Comparing sessions alone would miss controls
        // that still show the old work, so the text of a colour box and the selected table are
        // checked as well.
        TForm1 fresh;
        TForm1 form;
        makeRichWork(form, dialogs);
        dialogs.saveChangesAnswers = {SaveChoice::Discard};
        trigger(form, "NewProject1");
        QVERIFY(form.session == fresh.session);
        QCOMPARE(form.designer->globals->D025col->text(), QString("0"));
        QCOMPARE(form.tableGenerator->fg_seltab->currentText(), QString("Table 1"));
    }

    void theExampleOpensFromTheMenu()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        trigger(form, "OpenExample1");
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(form.projectPath().isEmpty());  // saving asks for a name: the shipped example stays as it is
        QVERIFY(!form.isModified());
        QCOMPARE(form.model.state.objectCount, 2);
        QCOMPARE(QString::fromStdString(form.model.objects[0].name), QString("Multicolour hero"));
        QCOMPARE(QString::fromStdString(form.model.objects[1].name), QString("HiRes font"));
        QCOMPARE(form.model.objects[0].slotCount, 4);
        QCOMPARE(form.model.objects[1].slotCount, 4);
        QCOMPARE(form.session.tables[0].values[64], form.session.tables[0].omax);  // the sine's low point, inverted
        QVERIFY(!form.isModified());
        form.browser->EdClrShowObject();
        const QImage view = form.browser->Image3->picture();
        QCOMPARE(view.pixel(10, 10), argbFromPc(form.model.palette[2]));  // C64 red, the character's body

        QTemporaryDir folder;
        dialogs.saveAnswers = {folder.filePath("mine.zorp")};
        trigger(form, "SaveProject1");
        QVERIFY(dialogs.saveAnswers.empty());  // "Save Project" asked where
        QVERIFY(QFile::exists(folder.filePath("mine.zorp")));
    }

    void theBrowserViewShowsTheOpenedWorkAndNotTheOldOne()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        trigger(form, "OpenExample1");
        form.browser->Button4Click();  // "Show": the example's multicolour character
        const QImage example = form.browser->Image3->picture();
        for (const char* action : {"NewProject1", "OpenExample1"}) {
            dialogs.saveChangesAnswers = {SaveChoice::Discard};
            trigger(form, action);
            // Captured before EdClrShowObject draws the view again from the current work. If both
            // are equal, the menu action itself had already refreshed the Browser; a stale picture
            // would differ.
            const QImage shown = form.browser->Image3->picture();
            form.browser->EdClrShowObject();
            QCOMPARE(shown, form.browser->Image3->picture());
        }
        QCOMPARE(form.browser->Image3->picture(), example);
        dialogs.saveChangesAnswers = {SaveChoice::Discard};
        trigger(form, "NewProject1");
        // Without this check the comparisons above would also hold for a view that looks the same
        // whatever the work is.
        QVERIFY(form.browser->Image3->picture() != example);
    }

    void recentProjects()
    {
        QTemporaryDir folder;
        // Other tests in this process save projects too, so the folder is emptied before the
        // window is made; otherwise their entries could be counted here.
        QDir(TForm1::dataFolder()).removeRecursively();
        ScriptedDialogs dialogs;
        TForm1 form;
        form.StartRecovery();
        for (const char* name : {"a.zorp", "b.zorp"}) {
            // "Save Project As" asks for a name even when the window already has a file, so one
            // window makes both entries. The latest one stands first in the list.
            dialogs.saveAnswers.push_back(folder.filePath(name));
            trigger(form, "SaveProjectAs1");
        }
        QCOMPARE(form.recentProjects(), QStringList({folder.filePath("b.zorp"), folder.filePath("a.zorp")}));
        QCOMPARE(form.recentMenu->actions().size(), 2);
    }

    // Each window keeps its own recovery, which names its project; a window that ends without closing (a crash)
    // leaves it behind, and the next start offers it with its project and time and restores the work and its name.
    void eachWindowKeepsItsOwnRecoveryWithItsProject()
    {
        QTemporaryDir folder;
        QDir(TForm1::dataFolder()).removeRecursively();
        ScriptedDialogs dialogs;
        const QString project = folder.filePath("k.zorp");
        QString crashedFile;
        {
            TForm1 crashed;
            crashed.StartRecovery();
            dialogs.saveAnswers.push_back(project);
            trigger(crashed, "SaveProjectAs1");
            crashed.model.frame(0).x = 98;
            crashed.WriteRecovery();
            // The second write leaves the first as a backup: the recovery file now holds 99 and
            // the backup 98. That is why 98 is expected once the newer file has been cut off.
            crashed.model.frame(0).x = 99;
            crashed.WriteRecovery();
            crashedFile = crashed.recoveryFile();
            QVERIFY(QFile::exists(crashedFile));
            {
                // a second window at the same time neither offers the first one's recovery nor removes it
                TForm1 other;
                other.StartRecovery();
                QCOMPARE(dialogs.confirmTexts.size(), 0);
                QVERIFY(other.recoveryFile() != crashedFile);
                other.model.frame(0).x = 7;
                other.WriteRecovery();
                QVERIFY(QFile::exists(other.recoveryFile()));
                dialogs.saveChangesAnswers = {SaveChoice::Discard};
                other.close();
                QVERIFY2(!QFile::exists(other.recoveryFile()), "its clean end removes its own recovery only");
                QVERIFY(QFile::exists(crashedFile));
            }
            // the run ends without closing the window: the recovery file stays
        }
        {
            // the recovery itself was cut off: its backup, one change older, is restored
            QFile cut(crashedFile);
            // The block ends before the next window starts, so the QFile is closed and the
            // shortened text is on disk when recovery looks for it.
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write("{\"format\": \"ZORP pro");
        }
        TForm1 form;
        dialogs.confirmAnswers = {true};
        form.StartRecovery();
        QCOMPARE(dialogs.confirmTexts.size(), 1);
        QVERIFY2(dialogs.confirmTexts[0].contains("the unsaved work on \"k.zorp\" of " + QDate::currentDate().toString("yyyy-MM-dd")),
                 qPrintable(dialogs.confirmTexts[0]));
        QCOMPARE(form.model.frame(0).x, 98);
        // The restored change was not saved to k.zorp, so the work counts as modified although the
        // window carries that project's path and name again.
        QVERIFY(form.isModified());
        QCOMPARE(form.projectPath(), project);
        QVERIFY(form.windowTitle().endsWith(" - k.zorp*"));
        QVERIFY(!QFile::exists(crashedFile));
        QVERIFY2(QFile::exists(form.recoveryFile()), "the restored work is kept at once as this window's");
        // and a change is written within seconds, not a minute later
        form.model.frame(0).x = 55;
        form.SessionChanged();
        // The macro runs the event loop while it polls, which lets the window's delayed write
        // happen. Each try opens the recovery file as a project, so a file that merely exists is
        // not enough.
        QTRY_VERIFY_WITH_TIMEOUT(OpenProject(QFile::encodeName(form.recoveryFile()).toStdString(), qtPngCoder()).model.frame(0).x == 55,
                                 5000);
        dialogs.saveChangesAnswers = {SaveChoice::Discard};
        form.close();
        // The name pattern and the Hidden flag also catch backups or temporary files beside the
        // recovery itself; a normal close has to leave none of them, including those of the
        // crashed window.
        const QStringList left = QDir(TForm1::dataFolder()).entryList({"recovery*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }
};

ZORP_WINDOW_TEST_MAIN(ProjectWindowTest)
#include "ProjectWindowTest.moc"
