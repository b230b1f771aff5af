// Where the file dialogs start: in the open project's folder, else in the folder last used for that kind of file
// (kept between runs), else where ZORP was started.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zorp;

class FileDialogFolderWindowTest : public QObject {
    Q_OBJECT
private slots:
    void dialogsStartWhereTheWorkIs()
    {
        QDir(TForm1::dataFolder()).removeRecursively();
        QTemporaryDir pictures, projects;
        const QString picture = pictures.filePath("sheet.bmp");
        QVERIFY(QImage(32, 32, QImage::Format_RGB32).save(picture));
        const QString started = QDir::currentPath();
        {
            ScriptedDialogs dialogs;
            TForm1 form;
            const auto loadBitmap = [&] { form.findChild<QAction*>("LoadBitmap1")->trigger(); };
            const auto saveBank = [&] { form.browser->Button3->click(); };

            loadBitmap();  // nothing used yet: where ZORP was started
            QCOMPARE(dialogs.openCalls.back().folder, started);
            dialogs.openAnswers.push_back(picture);
            loadBitmap();
            loadBitmap();  // the folder the last picture came from
            QCOMPARE(dialogs.openCalls.back().folder, pictures.path());
            saveBank();  // another kind of file: not there
            QCOMPARE(dialogs.saveCalls.back().folder, started);

            dialogs.saveAnswers.push_back(projects.filePath("work.zorp"));
            form.findChild<QAction*>("SaveProjectAs1")->trigger();
            QVERIFY(!form.projectPath().isEmpty());
            loadBitmap();  // with a project open: its folder, for every kind
            QCOMPARE(dialogs.openCalls.back().folder, projects.path());
            saveBank();
            QCOMPARE(dialogs.saveCalls.back().folder, projects.path());
            form.findChild<QAction*>("NewProject1")->trigger();
        }
        // the next run, with no project: the pictures' folder again
        ScriptedDialogs dialogs;
        TForm1 form;
        form.findChild<QAction*>("LoadBitmap1")->trigger();
        QCOMPARE(dialogs.openCalls.back().folder, pictures.path());
        form.findChild<QAction*>("Importsprites1")->trigger();  // import is a kind of its own
        QCOMPARE(dialogs.openCalls.back().folder, started);
    }
};

ZORP_WINDOW_TEST_MAIN(FileDialogFolderWindowTest)
#include "FileDialogFolderWindowTest.moc"
