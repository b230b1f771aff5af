// The "Objects Browser" page: its controls, views, magnifier and writers, driven as a user would.
#include "widgets/UndoController.h"
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "export/Exporter.h"
#include "export/ObjectProgram.h"
#include "export/SpriteFiles.h"
#include "export/StoredObject.h"
#include "model/BrowserViews.h"
#include "model/Objects.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "support/WindowTestMain.h"
#include "widgets/ZoomView.h"
#include "widgets/ImageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zorp;

namespace {

using zorp::testing::readAll;
using zorp::testing::writeFile;
using zorp::testing::asBytes;

// Reads the picture held by the view, in unzoomed picture pixels, so the expected coordinates stay
// the same at 1x and at 4x zoom.
PcColor viewPixel(BrowserPage& page, int x, int y) { return page.Image3->canvas().pixel(x, y); }

// One HiRes sprite (colour 2, top-left pixel set) at the object's corner, one Multi sprite (%10 %11 %01 %00) beside it.
void storeTwoSprites(TForm1& form)
{
    // Sprite data is one bit per pixel with the high bit leftmost, so 0x80 sets pixel (0,0) of the
    // HiRes sprite and leaves (1,0) to the background.
    SpriteData hiRes{};
    hiRes[0] = 0x80;
    SpriteData multi{};
    // 0xB4 is %10110100, four pairs of two pixels. At x = 24 the view therefore shows c64Color1 at
    // 24..25, c64Color2 at 26..27, c64Color3 at 28..29 and the background at 30..31.
    multi[0] = 0xB4;
    // The start directory is copied before the whole model is replaced and put back afterwards, so
    // a test may set it before calling this helper, as writersSaveTheirBytes does.
    const std::string start = form.startDirectory;
    // The last two arguments put the object's corner at (10, 20). The saved positions contain that
    // corner when "Move to (0,0)" is unchecked.
    form.model = testing::modelWith({{.slot = 0, .x = 0, .y = 0, .c64Color1 = 2, .data = hiRes},
                                     {.slot = 1, .x = 24, .y = 0, .c64Color1 = 5, .c64Color2 = 6, .c64Color3 = 7, .mode = 1,
                                      .data = multi}},
                                    10, 20);
    form.startDirectory = start;
}

}  // namespace

// Each slot drives the page through its real buttons, boxes and signals, then checks the picture,
// the labels or the files written. Tests that need a window build their own TForm1, so no model
// state passes from one to the next. ScriptedDialogs, where used, is created before the form: it
// hands out the queued answers and records what the dialogs showed. A save dialog with no queued
// answer counts as cancelled.
class BrowserPageWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Compares positions, start values and captions with fixed numbers, so a deliberate layout
    // change has to be made here as well. The form is not shown: the geometry is already set when
    // it is constructed.
    void pageHoldsItsControlsWhereTheLayoutSays()
    {
        TForm1 form;
        BrowserPage& page = *form.browser;
        QCOMPARE(page.Image3->geometry(), QRect(0, 0, 450, 450));
        QCOMPARE(page.objectPanel->geometry(), QRect(464, 0, 265, 241));
        QCOMPARE(page.bankPanel->geometry(), QRect(464, 248, 265, 145));
        QCOMPARE(page.zoomPanel->geometry(), QRect(464, 400, 265, 97));
        QCOMPARE(page.shpEdZoom->size(), QSize(74, 65));
        QCOMPARE(page.ed_bkcol->geometry().topLeft(), QPoint(128, 488));
        QCOMPARE(page.ed_bkcol->count(), 16);
        // The background starts as colour 1, which is why the drawing tests below expect palette
        // entry 1 wherever no sprite pixel lies.
        QCOMPARE(page.ed_bkcol->currentText(), QString("1"));
        QVERIFY(page.ob_cb00->isChecked());
        QVERIFY(!page.cb_EdZoom->isChecked());
        QVERIFY(!page.ob_cbblack->isChecked());
        QVERIFY(!page.ob_cbnum->isChecked());
        QVERIFY(page.ed_ObName->isReadOnly());
        QVERIFY(page.ed_ObInclSpr->font().bold());
        QVERIFY(page.Button14->font().bold());
        QVERIFY(page.Button20->font().strikeOut());

        struct Expected {
            const char* name;
            QWidget* panel;
            const char* caption;
            const char* hint;  // the page's own hint, or the tooltip table's sentence where it has none
        };
        const std::vector<Expected> buttons = {
            {"Button4", page.objectPanel, "Show", "Show Object"},
            {"Button22", page.objectPanel, "Summary", "Lists the object's stored sprites."},
            {"Button20", page.objectPanel, "Optimize", "Makes the object's empty sprites share one bank slot."},
            {"Button12", page.objectPanel, "Save sprites", "Save sprites from current Object"},
            {"Button13", page.objectPanel, "Save pos.+col.", "Save sprite positions and colors (from current Object)"},
            {"Button14", page.objectPanel, "Save Object with displayer", "SYS6656 on C64 to RUN"},
            {"Button30", page.objectPanel, "Save as FONTs", "Opens the fonts panel, to save the object as characters."},
            {"Button7", page.bankPanel, "Show bank", "Show sprites bank"},
            {"Button19", page.bankPanel, "Show map", "Shows the bank map: where the bank's sprites lie."},
            {"Button3", page.bankPanel, "Save sprites", "Save full sprites bank"},
            {"Button10", page.bankPanel, "Save map.+col.", "Save sprite positions and colors"},
        };
        for (const Expected& expected : buttons) {
            // Buttons are looked up by object name inside their own panel. The caption would not
            // do, since Button12 and Button3 both read "Save sprites", and a button moved to the
            // other panel is reported as not found.
            auto* button = expected.panel->findChild<QPushButton*>(expected.name);
            QVERIFY2(button, expected.name);
            QCOMPARE(button->text(), QString(expected.caption));
            QCOMPARE(button->toolTip(), QString(expected.hint));
        }
        QCOMPARE(page.ob_cb00->text(), QString("Move to (0,0)"));
        QCOMPARE(page.ob_cbblack->text(), QString("sprites in black"));
        QCOMPARE(page.ob_cbnum->text(), QString("with numbers"));
        QCOMPARE(page.cb_EdZoom->text(), QString("Enable ZOOM"));

        // The panels shown over the view need that area: nothing but the view and those panels lies there.
        for (const QRect& area : {QRect(24, 48, 409, 353), QRect(192, 336, 249, 105)})
            for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child != page.view && child->objectName() != "ob_obdesc" && child->objectName() != "Panel14")
                    QVERIFY2(!child->geometry().intersects(area), qPrintable(child->objectName()));
    }

    void enteringThePageUpdatesTheObjectPanelButNotTheView()
    {
        TForm1 form;
        storeTwoSprites(form);
        form.model.current().name = "Ship";
        // A marker pixel that a redraw would paint over. If it is still there after the page
        // change, the view was left alone.
        form.browser->Image3->canvas().setPixel(100, 100, 0x0000FF);
        // Tab 1 is the Browser page. Changing to it refreshes the name, the sprite count and the
        // object number from the model.
        form.PageControl1->setCurrentIndex(1);
        QCOMPARE(form.browser->ed_ObName->text(), QString("Ship"));
        QCOMPARE(form.browser->ed_ObInclSpr->text(), QString("2"));
        QCOMPARE(form.browser->ed_ObNumber->currentText(), QString("1"));
        QCOMPARE(viewPixel(*form.browser, 100, 100), PcColor(0x0000FF));
    }

    void objectListHoldsEveryObjectFromStartUp()
    {
        TForm1 form;
        // Reads the list afresh at each call, so the same lambda serves before and after the new
        // object is made.
        const auto items = [&form] {
            QStringList list;
            for (int i = 0; i < form.browser->ed_ObNumber->count(); ++i)
                list << form.browser->ed_ObNumber->itemText(i);
            return list;
        };
        QCOMPARE(items(), QStringList({"1"}));
        CreateNewObject(form.model);  // a change no notification announced: entering the page lists it
        form.PageControl1->setCurrentIndex(1);
        QCOMPARE(items(), QStringList({"1", "2"}));
        // The new object is also the current one, so the selector has to move to "2" as well as
        // list it.
        QCOMPARE(form.browser->ed_ObNumber->currentText(), QString("2"));
    }

    // The browser's name box is read-only, so the new text is put in the designer's box. Passing
    // the focus through the browser's box must carry that text into the model.
    void nameBoxRenamesOnLosingFocus()
    {
        TForm1 form;
        form.show();
        // Qt delivers focus changes only in an active window. Without this wait the two setFocus
        // calls below might have no effect.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PageControl1->setCurrentIndex(1);
        form.designer->objectPanel->obName->setText("Ship");  // the designer's box, not yet taken
        form.browser->ed_ObName->setFocus();
        // Moving the focus on to a button makes the name box lose it; the model and the box are
        // compared after that.
        form.browser->Button4->setFocus();
        QCOMPARE(form.model.current().name, std::string("Ship"));
        QCOMPARE(form.browser->ed_ObName->text(), QString("Ship"));
    }

    // Three objects, each one sprite of its own colour; whatever selects an object shows it in the view at once.
    void viewFollowsTheSelectedObject()
    {
        ScriptedDialogs dialogs;
        dialogs.confirmAnswers = {false, false};  // "Store current object?" of the designer's selector
        TForm1 form;
        BrowserPage& page = *form.browser;
        auto* create = form.findChild<QToolButton*>("Image8");
        // Two clicks add two objects to the one the form starts with, which gives the three that
        // the loop below fills.
        create->click();
        create->click();
        // Object i gets slot i and colour 2 + i, so pixel (0,0) tells which object is drawn:
        // colour 2, 3 or 4 for indexes 0, 1 and 2.
        for (int object = 0; object < 3; ++object)
            testing::storeSprites(form.model, object, {{.slot = object, .c64Color1 = 2 + object, .data = testing::spriteBytes(0xFF, 0)}});
        form.PageControl1->setCurrentIndex(1);
        page.ed_ObNumber->setCurrentIndex(0);
        // No "Show" click comes before this check: choosing the object in the list has to be
        // enough to draw it.
        QCOMPARE(viewPixel(page, 0, 0), form.model.palette[2]);
        page.ed_ObNumber->setCurrentIndex(2);
        // Closes the current undo step, so that the designer's selection below becomes a step of
        // its own and one undo leads back to index 2.
        form.undo->commit();
        QCOMPARE(form.model.state.currentObject, 2);
        QCOMPARE(viewPixel(page, 0, 0), form.model.palette[4]);

        auto* designerNumber = form.findChild<QComboBox*>("obNumber");
        designerNumber->setCurrentIndex(1);
        // The handler is called directly after the index is set, because a QComboBox emits its
        // activated signal for a user's choice and not for setCurrentIndex.
        form.designer->objectPanel->obNumberChange(1);
        form.undo->commit();
        QCOMPARE(viewPixel(page, 0, 0), form.model.palette[3]);
        // Undo has to redraw the browser's view too, not just change the current object in the
        // model; both are checked.
        form.undo->Undo1Click();  // back to object 3
        QCOMPARE(form.model.state.currentObject, 2);
        QCOMPARE(viewPixel(page, 0, 0), form.model.palette[4]);
    }

    // Goes through the object, bank and map views of the same two sprites. The steps build on each
    // other: the background, the check boxes and the recorded errors carry over from one part to
    // the next.
    void viewsShowTheStoredSprites()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        BrowserPage& page = *form.browser;
        storeTwoSprites(form);
        const C64PaletteTable& c64 = form.model.palette;

        page.Button4->click();
        QCOMPARE(viewPixel(page, 0, 0), c64[2]);
        // Pixel (1,0) is unset in the HiRes sprite, so it shows the background, colour 1 at the
        // start.
        QCOMPARE(viewPixel(page, 1, 0), c64[1]);
        QCOMPARE(viewPixel(page, 24, 0), c64[5]);
        QCOMPARE(viewPixel(page, 26, 0), c64[6]);
        QCOMPARE(viewPixel(page, 28, 0), c64[7]);

        page.ed_bkcol->setCurrentText("0");  // a change of the background redraws
        QCOMPARE(viewPixel(page, 1, 0), c64[0]);
        page.ed_bkcol->setCurrentText("x");
        // Text that is not a number is reported once. The size check further down relies on this
        // being the one error so far.
        QCOMPARE(dialogs.errors, QStringList({"'x' is not a valid integer value"}));
        page.ed_bkcol->setCurrentText("16");
        // 16 is a valid number but lies outside 0..15. It is ignored without a message, and the
        // view keeps background 0 from the last valid choice.
        QCOMPARE(viewPixel(page, 1, 0), c64[0]);  // not a C64 colour: the view stays
        QCOMPARE(dialogs.errors.size(), 1);

        page.ed_bkcol->setCurrentText("1");
        // The marker is set after the background has gone back to 1, because that change redraws
        // the view and would erase it. (300,300) lies well outside the two sprites, which end at x
        // = 48 and y = 21.
        page.Image3->canvas().setPixel(300, 300, 0x0000FF);
        page.ed_ObNumber->setCurrentText("2");  // no such object
        QCOMPARE(viewPixel(page, 300, 300), PcColor(0x0000FF));
        page.ed_ObNumber->setCurrentText("1");
        // Choosing an existing number redraws even though object 1 was current before, so the
        // marker gives way to the background.
        QCOMPARE(viewPixel(page, 300, 300), c64[1]);

        // With the box checked the HiRes sprite's set pixel turns black in the bank view, while
        // the Multi sprite's %11 pixels keep c64Color2, palette entry 6.
        page.ob_cbblack->setChecked(true);
        page.Button7->click();
        QCOMPARE(viewPixel(page, 3, 4), Black);
        QCOMPARE(viewPixel(page, 33, 4), c64[6]);
        QCOMPARE(viewPixel(page, 2, 3), BankFrameColour);

        page.Button19->click();
        // The frame pixel (2,3) is shared by the bank and map sheets, so its colour tells which of
        // the two is drawn.
        QCOMPARE(viewPixel(page, 2, 3), MapFrameColour);
        QCOMPARE(viewPixel(page, 4, 6), White);
        QCOMPARE(viewPixel(page, 59, 4), White);
        page.ob_cbnum->setChecked(true);
        page.Button19->click();
        // The shape of a digit depends on the font in use, so no exact pixel is expected. One
        // pixel that is not white within x 32..43 and y 5..19 of the second cell is enough.
        bool numberWritten = false;
        for (int y = 5; y < 20; ++y)
            for (int x = 32; x < 44; ++x)
                numberWritten = numberWritten || viewPixel(page, x, y) != White;
        QVERIFY2(numberWritten, "\"1\" written in the second cell");
    }

    // Emits the view's mouseMove signal with view coordinates, so the window need not be shown.
    // The pointer's last place matters: the magnifier uses it when it is switched on without a new
    // move.
    void pointerShowsPositionAndMagnifier()
    {
        TForm1 form;
        BrowserPage& page = *form.browser;
        storeTwoSprites(form);
        // Makes the object 48 x 21 pixels. Positions count from its corner, so x runs from 0 to 47
        // and x = 48, tried below, is the first one outside.
        form.model.current().right = 10 + 48;  // two sprites side by side, corner (10,20)
        form.model.current().bottom = 20 + 21;
        page.Button4->click();
        emit page.Image3->mouseMove(0, 0, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(page.lb_cursor_pos->text(), QString("0 , 0"));
        emit page.Image3->mouseMove(12, 5, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(page.lb_cursor_pos->text(), QString("12 , 5"));
        emit page.Image3->mouseMove(48, 5, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(page.lb_cursor_pos->text(), QString("Cursor out of objects rectangle"));
        // Brings the pointer back to (0,0) before the magnifier is switched on, since the check
        // after the click expects that pixel.
        emit page.Image3->mouseMove(0, 0, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(page.shpEdZoom->canvas().pixel(2, 2), White);  // magnifier off
        // The border pixel is black even when the magnifier is off; the inside is plain white.
        QCOMPARE(page.shpEdZoom->canvas().pixel(0, 0), Black);

        page.cb_EdZoom->click();
        QCOMPARE(page.browserZoomEnabled, 1);
        // No move was emitted after the click, so switching the magnifier on has to draw at once
        // from the remembered position.
        QCOMPARE(page.shpEdZoom->canvas().pixel(2, 2), form.model.palette[2]);  // pixel (0,0) of the view, enlarged
        emit page.Image3->mouseMove(23, 0, Qt::NoButton, Qt::NoModifier);
        // Magnifier pixel (2,2) belongs to the view pixel under the pointer and (5,2) to its
        // right-hand neighbour. With the pointer at 23 the neighbour is 24, the Multi sprite's
        // first pixel, in colour 5.
        QCOMPARE(page.shpEdZoom->canvas().pixel(5, 2), form.model.palette[5]);
        page.cb_EdZoom->click();
        QCOMPARE(page.browserZoomEnabled, 0);
        QCOMPARE(page.shpEdZoom->canvas().pixel(2, 2), White);
    }

    void viewScrollsToASpriteFarDownALargeSheet()
    {
        // A 320 x 806 sheet: the start object's frames at its top, the last one moved to (40, 770); one red pixel
        // under that frame's corner.
        TForm1 form;
        // The scrolling and real mouse moves below need a laid-out viewport, so this test shows
        // its window.
        form.show();
        QImage sheet(320, 806, QImage::Format_RGB32);
        sheet.fill(Qt::black);
        sheet.setPixel(40, 770, qRgb(255, 0, 0));
        form.designer->SetPicture(sheet);
        const int last = form.model.current().frameCount - 1;
        form.model.frame(last).x = 40;
        form.model.frame(last).y = 770;
        // Every frame of the start object gets the colour of the sheet's red pixel, so the last
        // frame picks that pixel up wherever the others lie.
        for (int i = 0; i <= last; ++i)
            form.model.frame(i).pcColor1 = 0x0000FF;
        // The frames were changed directly in the model, so the form has to be told before its
        // buttons are used.
        form.SessionChanged();
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QPushButton*>("bc_btnstore")->click();
        // The last frame starts at y = 770 and a sprite is 21 lines high, so the stored object
        // ends at 791, with its top at 0.
        QCOMPARE(form.model.current().bottom - form.model.current().top, 791);

        BrowserPage& page = *form.browser;
        form.findChild<QTabWidget*>()->setCurrentWidget(&page);
        page.Button4->click();
        // The picture grows with the object's height but keeps the view's width of 450, as this
        // object is narrower than that.
        QCOMPARE(page.Image3->picture().size(), QSize(450, 791));
        const PcColor background = form.model.palette[1];
        QVERIFY(viewPixel(page, 40, 770) != background);
        QCOMPARE(viewPixel(page, 41, 770), background);
        // Switches the magnifier on once for both zoom steps of the loop.
        page.cb_EdZoom->click();

        for (const int zoom : {1, 4}) {
            const QString name = QString("%1x").arg(zoom);
            page.ob_zoom->setCurrentIndex(page.ob_zoom->findText(name));
            // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
            // signal is emitted by hand.
            emit page.ob_zoom->activated(page.ob_zoom->currentIndex());
            QCOMPARE(page.Image3->size(), QSize(450, 791) * zoom);
            // Scrolled to the far sprite, the pointer over its corner reads its place in the object.
            const QPoint corner(40 * zoom + zoom / 2, 770 * zoom + zoom / 2);
            // Half a zoom step aims at the middle of the enlarged pixel. At 4x the corner (40,770)
            // becomes (162,3082); at 1x zoom / 2 is 0 and the point stays (40,770).
            page.view->ensureVisible(corner.x(), corner.y());
            QVERIFY2(page.view->viewport()->rect().contains(page.Image3->mapTo(page.view->viewport(), corner)), qPrintable(name));
            QTest::mouseMove(page.Image3, corner);
            QCOMPARE(page.lb_cursor_pos->text(), QString("40 , 770"));
            // The magnifier reads picture pixels, not enlarged ones, so both zoom steps expect the
            // sprite's pixel here and the background beside it.
            QCOMPARE(page.shpEdZoom->canvas().pixel(2, 2), viewPixel(page, 40, 770));
            QCOMPARE(page.shpEdZoom->canvas().pixel(5, 2), background);
            // y = 780 is still above the object's end at 791, so it is x = 100 that puts this
            // point outside.
            const QPoint besideObject(100 * zoom + zoom / 2, 780 * zoom + zoom / 2);
            page.view->ensureVisible(besideObject.x(), besideObject.y());
            QTest::mouseMove(page.Image3, besideObject);
            QCOMPARE(page.lb_cursor_pos->text(), QString("Cursor out of objects rectangle"));
        }

        // The bank sheet is drawn at the view's own size again.
        page.Button7->click();
        // The height of 791 must not carry over from the object view to the bank sheet.
        QCOMPARE(page.Image3->picture().size(), QSize(450, 450));
    }

    void writersSetTheirDialogAndCancelTouchesNothing()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        form.startDirectory = dir.path().toStdString();
        // The length is given because the first byte is zero and would end a C string. Having a
        // displayer in place also keeps Button14 from asking about a missing one, which the empty
        // okCancelTexts below confirms.
        writeFile(dir.filePath("disp.prg"), QByteArray("\x00\x1a", 2));
        // Carries the name that Button3 suggests, so a cancelled save that wrote anyway would
        // change its content.
        writeFile(dir.filePath("sbank_01.zsb"), "old");
        BrowserPage& page = *form.browser;
        struct Row {
            QPushButton* button;
            SaveDialogSetup setup;
        };
        const std::vector<Row> rows = {
            {page.Button3, {".zsb", "sbank_01", "ZSB (ZORP Sprites Bank File)|*.zsb", "Save Sprites Bank as.."}},
            {page.Button10, {".zpf", "pos_col", "ZPF (ZORP Positions & Colors File)|*.zpc", "Save Positions & Colors as.."}},
            {page.Button12, {".zsp", "object_0", "ZSP (ZORP Sprites File)|*.zsp", "Save Sprites as.."}},
            {page.Button13, {".zpc", "pos_col_0", "ZPC (ZORP Positions & Colors File)|*.zpc", "Save positions & colors as.."}},
            {page.Button14, {".prg", "objdisp", "PRG (ZORP Object+Displayer File)|*.prg|Save to disk image (.d64)|*.d64", "Save as.."}},
        };
        for (const Row& row : rows) {
            // Emptied for each row, so that one entry means exactly one dialog for this button.
            dialogs.saveCalls.clear();
            row.button->click();  // no answer queued: the dialog is cancelled
            QCOMPARE(dialogs.saveCalls.size(), size_t(1));
            const SaveDialogSetup& shown = dialogs.saveCalls.front();
            QCOMPARE(shown.defaultExt, row.setup.defaultExt);
            QCOMPARE(shown.fileName, row.setup.fileName);
            QCOMPARE(shown.filter, row.setup.filter);
            QCOMPARE(shown.title, row.setup.title);
        }
        // Hidden files are listed too, so a leftover temporary or backup file would show up as an
        // extra name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"disp.prg", "sbank_01.zsb"}));
        QCOMPARE(readAll(dir.filePath("sbank_01.zsb")), QByteArray("old"));
        QVERIFY(dialogs.errors.isEmpty());
        QVERIFY(dialogs.okCancelTexts.isEmpty());
    }

    // Compares each saved file with the bytes of the matching export function, then checks a few
    // bytes by value, so that a mistake shared by both sides does not go unseen.
    void writersSaveTheirBytes()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        form.startDirectory = dir.path().toStdString();
        storeTwoSprites(form);
        BrowserPage& page = *form.browser;
        // Unchecked, the object's corner is added to the positions, matching the false passed to
        // the two export functions below.
        page.ob_cb00->setChecked(false);
        writeFile(dir.filePath("disp.prg"), QByteArray("\x00\x1a\x4c", 3));
        DisplayerImage image;
        // A displayer shorter than the image is padded with 0x01. The expected image is built the
        // same way: filled first, then the three bytes of disp.prg are put at its start.
        image.fill(0x01);
        image[0] = 0x00;
        image[1] = 0x1A;
        image[2] = 0x4C;

        struct Row {
            QPushButton* button;
            const char* file;
            QByteArray expected;
        };
        const std::vector<Row> rows = {
            {page.Button3, "bank.zsb", asBytes(SpriteBankBytes(form.model))},
            {page.Button10, "bank.zpf", asBytes(BankMapBytes(form.model))},
            {page.Button12, "object.zsp", asBytes(ObjectSpritesBytes(form.model))},
            {page.Button13, "object.zpc", asBytes(ObjectPositionsBytes(form.model, false))},
            {page.Button14, "object.prg", asBytes(ObjectProgramBytes(form.model, image, false))},
        };
        for (const Row& row : rows) {
            // The answer is queued before the click, because the save dialog opens and is answered
            // during the click.
            dialogs.saveAnswers.push_back(dir.filePath(row.file));
            row.button->click();
            QCOMPARE(readAll(dir.filePath(row.file)), row.expected);
            QCOMPARE(form.status(), SavedFileText(row.file, row.expected.size()));  // one line confirms each save
        }
        // Two 16-bit numbers, low byte first: 0x000A is x = 0 + 10 and 0x0014 is y = 0 + 20.
        QCOMPARE(readAll(dir.filePath("object.zpc")).left(4), QByteArray("\x0a\x00\x14\x00", 4));  // corner added
        // The file starts with a two-byte load address of $1A00, so address $4000 lies at offset
        // 0x2600 + 2 = 9730. The byte there is the 0x80 that storeTwoSprites put in slot 0.
        QCOMPARE(readAll(dir.filePath("object.prg")).mid(0x4000 - 0x1A00 + 2, 1), QByteArray("\x80", 1));  // slot 0
        QVERIFY(dialogs.errors.isEmpty());

        // Saves to the same name a second time. The backup replaces the extension, giving
        // object.BAK, and holds what the first save wrote.
        dialogs.saveAnswers.push_back(dir.filePath("object.zsp"));
        page.Button12->click();
        QCOMPARE(readAll(dir.filePath("object.BAK")), rows[2].expected);  // the old file is backed up
    }

    void missingDisplayerIsReportedAndTheProgramStillSaved()
    {
        // The displayer is also found beside the program. With one lying there the question would
        // not be asked, so the test cannot run.
        if (QFile::exists(QCoreApplication::applicationDirPath() + "/disp.prg"))
            QSKIP("a displayer lies beside the test program");
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        form.startDirectory = dir.path().toStdString();
        // Answering OK or Cancel to the question makes no difference here: both runs expect a
        // saved program.
        for (bool ok : {true, false}) {
            dialogs.okCancelAnswers.push_back(ok);
            dialogs.saveAnswers.push_back(dir.filePath("objdisp.prg"));
            form.browser->Button14->click();
            const QByteArray program = readAll(dir.filePath("objdisp.prg"));
            // With no displayer its whole area is 0x01, load address included: 2 + 256 = 258
            // bytes.
            QCOMPARE(program.left(258), QByteArray(258, '\x01'));
            QCOMPARE(program.size(), 0x4400 - 0x1A00 + 2);  // the schedule, then the screen at $4000
        }
        QCOMPARE(dialogs.okCancelTexts, QStringList({"Can't locate displayer file", "Can't locate displayer file"}));
    }

    // The C64 has eight hardware sprites, and nine stored at y = 40 share the same lines. The
    // layout has to be refused before the save dialog opens.
    void layoutTheC64CannotShowIsRefusedAndNothingWritten()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        form.startDirectory = dir.path().toStdString();
        std::vector<testing::StoredSprite> sprites;
        for (int i = 0; i < 9; ++i)
            sprites.push_back({.slot = i, .x = 24 * i, .y = 40, .c64Color1 = 1});
        form.model = testing::modelWith(sprites);
        // Set again because the whole model was replaced just above; storeTwoSprites keeps the
        // directory for the same reason.
        form.startDirectory = dir.path().toStdString();
        writeFile(dir.filePath("disp.prg"), QByteArray("\x00\x1a\x4c", 3));
        // This answer should stay unused. It is queued so that a dialog opened by mistake would
        // lead to a file, which the last check would find.
        dialogs.saveAnswers.push_back(dir.filePath("objdisp.prg"));
        form.browser->Button14->click();
        QVERIFY(dialogs.saveCalls.empty());
        QCOMPARE(dialogs.errors, QStringList({"sprite 1: 9 sprites cross line 91"}));
        QVERIFY(!QFile::exists(dir.filePath("objdisp.prg")));
    }

    void tooLongDisplayerWritesNothing()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        form.startDirectory = dir.path().toStdString();
        // One byte more than the 258 that the displayer's area holds: two for the load address and
        // 256 for the code.
        writeFile(dir.filePath("disp.prg"), QByteArray(259, '\x02'));
        dialogs.saveAnswers.push_back(dir.filePath("objdisp.prg"));
        form.browser->Button14->click();
        QVERIFY(dialogs.saveCalls.empty());
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors.front().contains(dir.filePath("disp.prg")), qPrintable(dialogs.errors.front()));
        // The message has to give the file's real length as well as its path.
        QVERIFY2(dialogs.errors.front().contains("259"), qPrintable(dialogs.errors.front()));
        QVERIFY(!QFile::exists(dir.filePath("objdisp.prg")));
    }

    // Calls the text function directly, without a window. The rows cover the singular for 1, the
    // plural for 0, the last size without a comma (999) and a size with two commas.
    void savedLineNamesTheFileAndItsSizeInThousands()
    {
        const struct {
            qint64 bytes;
            const char* text;
        } rows[] = {
            {0, "Saved hero.prg, 0 bytes"},       {1, "Saved hero.prg, 1 byte"},
            {999, "Saved hero.prg, 999 bytes"},   {1339, "Saved hero.prg, 1,339 bytes"},
            {16384, "Saved hero.prg, 16,384 bytes"}, {1234567, "Saved hero.prg, 1,234,567 bytes"},
        };
        // The path given has folders in front, while the expected text has just the file name.
        for (const auto& row : rows)
            QCOMPARE(SavedFileText("/tmp/c64/hero.prg", row.bytes), QString(row.text));
    }

    void failedSaveIsReportedWithTheFileName()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        // The missing folder inside a fresh temporary directory makes opening the file fail on any
        // machine.
        const QString target = dir.filePath("no-such-folder/sbank_01.zsb");
        dialogs.saveAnswers.push_back(target);
        form.browser->Button3->click();
        QCOMPARE(dialogs.errors.size(), 1);
        QCOMPARE(form.status(), QString());  // nothing was saved
        QVERIFY2(dialogs.errors.front().contains(target), qPrintable(dialogs.errors.front()));
        // The system's own reason has to reach the user, next to the full path.
        QVERIFY2(dialogs.errors.front().contains("No such file or directory"), qPrintable(dialogs.errors.front()));
    }
};

// Supplies the program's entry point for this class. The .moc include has to follow, because a
// Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
ZORP_WINDOW_TEST_MAIN(BrowserPageWindowTest)
#include "BrowserPageWindowTest.moc"
