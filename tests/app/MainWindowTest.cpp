// The main window as it starts, and the shell's commands.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace zorp;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowTitlesAreTheCaptionsAlone()
    {
        // The window system appends an explicitly set application display name to every title it shows
        // ("Z.O.R.P. v1.0 by Qwelt — ZORP by Qwelt", dialogs too). Unset, the display name follows the name.
        QCOMPARE(QApplication::applicationName(), QString("ZORP by Qwelt"));
        QApplication::setApplicationName("probe");
        const QString followed = QApplication::applicationDisplayName();
        QApplication::setApplicationName("ZORP by Qwelt");
        QCOMPARE(followed, QString("probe"));
    }

    void startUpState()
    {
        TForm1 form;
        QCOMPARE(form.centralWidget()->size(), QSize(939, 586));
        QCOMPARE(form.windowTitle(), QString("Z.O.R.P. v1.0 by Qwelt"));
        auto* pages = form.findChild<QTabWidget*>("PageControl1");
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        QCOMPARE(captions, QStringList({"Objects Designer", "Objects Browser", "Objects Editor", "Table generator",
                                        "Table Workshop", "Animation"}));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(form.findChild<QLabel*>("lblFreeSpr")->text(), QString("256"));
        QCOMPARE(form.findChild<QLabel*>("obInclSprites")->text(), QString("9"));
        QCOMPARE(form.findChild<QLineEdit*>("obName")->text(), QString("New Object 1"));
        QVERIFY(!form.findChild<QComboBox*>("obNumber")->isEnabled());
        auto* layers = form.findChild<QListWidget*>("bc_clbox");
        QCOMPARE(layers->count(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(layers->item(i)->checkState(), i == 0 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(layers->currentRow(), 0);
        QCOMPARE(form.findChild<QTimer*>("Timer1")->interval(), 12);
        QCOMPARE(form.findChild<QTimer*>("Timer2")->interval(), 50);
        QVERIFY(form.findChild<QTimer*>("Timer1")->isActive());

        // nine yellow frames numbered 0..8 in a 3 x 3 block
        QImage& overlay = form.designer->canvas->Image2->picture();
        for (int i = 0; i < 9; ++i) {
            const int x = (i % 3) * 24, y = (i / 3) * 21;
            QCOMPARE(overlay.pixel(x + 12, y), qRgb(255, 255, 0));
            QCOMPARE(overlay.pixel(x + 24, y + 10), qRgb(255, 255, 0));
        }
    }

    void menuCaptionsAndSeparators()
    {
        TForm1 form;
        QStringList shown;
        for (QAction* menu : form.menuBar()->actions()) {
            shown << menu->text();
            for (QAction* entry : menu->menu()->actions())
                shown << (entry->isSeparator() ? QString("-") : "  " + entry->text());
        }
        QCOMPARE(shown, QStringList({"File", "  New Project", "  Open Project...", "  Save Project", "  Save Project As...",
                                     "  Recent Projects", "  Open Example", "-", "  Load Bitmap..", "  Paste Bitmap from Clipboard", "  Import sprites...", "-", "  Exit",
                                     "Edit", "  Undo", "  Redo",
                                     "Sprite", "  Copy colors to other sprites", "  Pick colors automatically", "-",
                                     "  Create new single sprite", "-",
                                     "  Delete ALL Sprites", "-", "  Show unmatched pixels", "Functions", "  Edit C64 Colors table", "-",
                                     "  Create Sprite Matrix", "-", "  Select region and cover with sprites", "-",
                                     "  Sprite Font Generator", "-", "  Reduce picture to C64 colors...", "About",
                                     "  ZORP", "  Manual"}));
        // "Manual" opens the source tree's manual from a build (an installed ZORP has its own in share/doc/zorp)
        QVERIFY2(TForm1::manualPath().endsWith("/docs/manual.md") && QFileInfo::exists(TForm1::manualPath()),
                 qPrintable(TForm1::manualPath()));
        QCOMPARE(form.PopupMenu1->actions().first()->text(), QString("Delete all sprites"));
        QCOMPARE(form.PopupMenu2->actions().first()->text(), QString("Select sprites from layer"));
    }

    void addAndDeleteButtons()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        auto* add = form.findChild<QToolButton*>("Image4");
        QCOMPARE(add->toolTip(), QString("Add Single Sprite"));
        add->click();
        QCOMPARE(form.model.current().frameCount, 10);
        QCOMPARE(form.model.state.selectedFrame, 9);
        QCOMPARE(form.model.frame(9).x, 400);
        QCOMPARE(form.findChild<QLabel*>("obInclSprites")->text(), QString("10"));
        QCOMPARE(form.findChild<QComboBox*>("sprNumber")->count(), 10);
        form.findChild<QToolButton*>("Image5")->click();
        QCOMPARE(form.model.current().frameCount, 9);
        QCOMPARE(form.model.state.selectedFrame, -1);
        form.findChild<QAction*>("DeleteALLSprites1")->trigger();
        QCOMPARE(form.model.current().frameCount, 0);
    }

    void invalidMulticolourBoxCreatesNothing()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.findChild<QLineEdit*>("D025col")->setText("x1");
        form.findChild<QAction*>("Createnewsinglesprite1")->trigger();
        QCOMPARE(form.model.current().frameCount, 9);
        // once from the box's own change handling, once from the create
        QCOMPARE(dialogs.errors, QStringList({"'x1' is not a valid integer value", "'x1' is not a valid integer value"}));
        form.findChild<QLineEdit*>("D025col")->setText("1");
        form.findChild<QLineEdit*>("D026col")->setText("16");
        form.findChild<QAction*>("Createnewsinglesprite1")->trigger();
        QCOMPARE(form.model.current().frameCount, 9);
        QCOMPARE(dialogs.errors.last(), QString("'16' is not a C64 colour (0..15)"));
    }

    void renameOnLeavingTheNameBox()
    {
        TForm1 form;
        auto* name = form.findChild<QLineEdit*>("obName");
        name->setText("Ship");
        form.designer->objectPanel->obNameExit();
        QCOMPARE(QString::fromStdString(form.model.current().name), QString("Ship"));
    }

    void dragEndsWhenItsFrameIsDeletedUnderThePointer()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        ImageControl* overlay = form.designer->canvas->Image2;
        emit overlay->mouseDown(30, 5, Qt::LeftButton, Qt::NoModifier);  // frame 1
        QCOMPARE(form.designer->interaction.dragging, 1);
        form.findChild<QAction*>("DeleteALLSprites1")->trigger();  // from the keyboard, mid-drag
        emit overlay->mouseMove(60, 40, Qt::LeftButton, Qt::NoModifier);
        emit overlay->mouseUp(60, 40, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(form.designer->interaction.dragging, 0);
        QCOMPARE(form.model.bank.freeSlots, 256);
        QCOMPARE(QString::fromStdString(form.model.objects[0].name), QString("New Object 1"));
        QVERIFY(dialogs.errors.isEmpty());
    }

    void exitAnsweredNoKeepsRunning()
    {
        ScriptedDialogs dialogs;
        dialogs.confirmAnswers = {false};
        TForm1 form;
        form.show();
        form.findChild<QAction*>("Exit1")->trigger();
        QCOMPARE(dialogs.confirmTexts, QStringList({"Exit ZORP ?"}));
        QVERIFY(form.isVisible());
        QCOMPARE(form.model.current().frameCount, 9);
    }

    void closingTheWindowEndsTheProgram()
    {
        TForm1 form;
        form.show();
        QTimer::singleShot(0, &form, [&form] { form.close(); });
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(1); });  // the program did not end
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void pasteWithoutPictureKeepsThePicture()
    {
        TForm1 form;
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        form.designer->SetPicture(red);
        QApplication::clipboard()->setText("not a picture");
        form.findChild<QAction*>("PasteBitmapfromClipboard1")->trigger();
        QCOMPARE(form.designer->canvas->Image1->picture().size(), QSize(10, 10));
        QApplication::clipboard()->setImage(QImage(5, 7, QImage::Format_RGB32));
        form.findChild<QAction*>("PasteBitmapfromClipboard1")->trigger();
        QCOMPARE(form.designer->canvas->Image1->picture().size(), QSize(5, 7));
        // wider than ZORP holds (and the project file keeps): refused, the picture stays
        ScriptedDialogs dialogs;
        QApplication::clipboard()->setImage(QImage(4097, 2, QImage::Format_RGB32));
        form.findChild<QAction*>("PasteBitmapfromClipboard1")->trigger();
        QCOMPARE(form.designer->canvas->Image1->picture().size(), QSize(5, 7));
        QCOMPARE(dialogs.errors, QStringList({"The picture in the clipboard is 4097 x 2 pixels, larger than the 4096 x 4096 ZORP can hold."}));
    }

    void loadBitmapReadsExactPixels()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0x12, 0x34, 0x56));
        const QString path = dir.filePath("p.bmp");
        QVERIFY(picture.save(path));
        dialogs.openAnswers = {path, QString()};
        TForm1 form;
        form.findChild<QAction*>("LoadBitmap1")->trigger();
        QCOMPARE(dialogs.openCalls.back().filter.section('|', 0, 1), QString("Bitmap Files|*.bmp"));
        QCOMPARE(form.designer->canvas->Image1->canvas().pixel(1, 1), 0x563412u);
        form.findChild<QAction*>("LoadBitmap1")->trigger();  // cancelled: picture stays
        QCOMPARE(form.designer->canvas->Image1->picture().size(), QSize(3, 2));
    }

    void unreadablePictureIsReportedAndOldPictureStays()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.bmp");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BMnot really");
        file.close();
        dialogs.openAnswers = {path};
        TForm1 form;
        form.findChild<QAction*>("LoadBitmap1")->trigger();
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(form.designer->canvas->Image1->picture().size(), QSize(450, 450));
    }
};

ZORP_WINDOW_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
