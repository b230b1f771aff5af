// The Browser's "Export as source", "Save as BASIC" and "Save as PNG" menus and the File menu's "Import sprites...",
// driven through their menu entries with scripted dialogs.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "export/AsmSource.h"
#include "export/BasicProgram.h"
#include "export/SpriteFiles.h"
#include "export/StoredObject.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "support/WindowTestMain.h"
#include "tables/TableGeneratorPage.h"
#include "widgets/ImageControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace zorp;

namespace {

using zorp::testing::readAll;
using zorp::testing::writeFile;
using zorp::testing::asBytes;

// Overload for the exporters that return text. The length is passed explicitly, so a zero byte
// inside the string does not cut the comparison short.
QByteArray asBytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// `count` HiRes sprites of colour 2 side by side, the first one's top-left pixel set.
void storeSprites(TForm1& form, int count)
{
    std::vector<testing::StoredSprite> sprites;
    for (int i = 0; i < count; ++i) {
        SpriteData data{};
        data[0] = 0x80;
        // Byte 63 follows the 63 bitmap bytes and carries the colour, matching c64Color1 below.
        data[63] = 0x02;
        // A sprite is 24 pixels wide, so the offsets 0, 24, 48... set them edge to edge, and
        // sprite i lies in slot i.
        sprites.push_back({.slot = i, .x = 24 * i, .y = 0, .c64Color1 = 2, .data = data});
    }
    // Replaces the whole model, so a second call in the same test starts over instead of adding
    // sprites. Changes to the model must therefore come after this call.
    form.model = testing::modelWith(sprites);
}

// Fires a menu entry by object name, as a click on it would. The entry runs before this returns,
// so answers for its dialogs must already be queued.
void trigger(TForm1& form, const char* name)
{
    auto* action = form.findChild<QAction*>(name);
    // Guards the call below against a null action. QVERIFY2 returns from this helper only: the
    // failure is recorded, but the calling test goes on with its next statement.
    QVERIFY2(action, name);
    action->trigger();
}

// Separators appear as "-", so a comparison checks the grouping of the entries as well as their
// captions and order.
QStringList captions(QMenu* menu)
{
    QStringList shown;
    for (QAction* action : menu->actions())
        shown << (action->isSeparator() ? QString("-") : action->text());
    return shown;
}

}  // namespace

// Tests that use dialogs declare the ScriptedDialogs before the window, so it outlives the window.
// The expected bytes mostly come from calling the export functions directly, so these tests check
// that the menus pass the right arguments and write the result unchanged, not that the formats
// themselves are correct.
class BrowserExportsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusSitBesideTheExistingButtons()
    {
        TForm1 form;
        BrowserPage& page = *form.browser;
        QCOMPARE(page.ob_btnsource->parentWidget(), page.objectPanel);
        QCOMPARE(page.ob_btnsource->text(), QString("Export as source"));
        QCOMPARE(page.ob_btnbasic->parentWidget(), page.objectPanel);
        QCOMPARE(page.ob_btnbasic->text(), QString("Save as BASIC"));
        QCOMPARE(page.ob_btnpng->parentWidget(), page.bankPanel);
        QCOMPARE(page.ob_btnpng->text(), QString("Save as PNG"));
        QCOMPARE(page.Button30->text(), QString("Save as FONTs"));
        QCOMPARE(captions(page.ob_menusource),
                 QStringList({"Object as ACME source...", "Object as KickAssembler source...", "Object as ca65 source...", "-",
                              "Bank as ACME source...", "Bank as KickAssembler source...", "Bank as ca65 source...", "-",
                              "Fonts + screen as ACME source...", "Fonts + screen as KickAssembler source...",
                              "Fonts + screen as ca65 source...", "-", "Value table as ACME source...",
                              "Value table as KickAssembler source...", "Value table as ca65 source..."}));
        QCOMPARE(captions(page.ob_menubasic), QStringList({"BASIC program (.prg)...", "BASIC listing (.bas)..."}));
        QCOMPARE(captions(page.ob_menupng), QStringList({"View at 1x...", "View at 2x...", "View at 4x...", "-", "Sprite sheet at 1x...",
                                                         "Sprite sheet at 2x...", "Sprite sheet at 4x..."}));
        // inside their panels, over no other control, and readable
        for (QPushButton* button : {page.ob_btnsource, page.ob_btnbasic, page.ob_btnpng}) {
            QWidget* panel = button->parentWidget();
            QVERIFY(panel->rect().contains(button->geometry()));
            // The caption may want up to 8 pixels more than the button's width before this counts
            // as unreadable.
            QVERIFY2(button->sizeHint().width() <= button->width() + 8, qPrintable(button->objectName()));
            // Only direct children are compared, because geometry() is relative to the parent and
            // the rectangles of deeper widgets would be in other coordinates. isVisibleTo(panel)
            // works although the window is never shown here, and it lets controls that are hidden
            // in the panel share the space.
            for (QWidget* other : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != button && other->isVisibleTo(panel))
                    QVERIFY2(!other->geometry().intersects(button->geometry()),
                             qPrintable(button->objectName() + " over " + other->objectName()));
        }
        // the menu button opens its menu without waiting in it
        QTest::mouseClick(page.ob_btnsource, Qt::LeftButton);
        QVERIFY(page.ob_menusource->isVisible());
        page.ob_menusource->hide();
    }

    void sourceEntriesWriteTheCoreSource()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        storeSprites(form, 3);
        // Matches the false passed to ObjectSource in the rows below: the object entries must read
        // this check box.
        form.browser->ob_cb00->setChecked(false);
        form.model.current().left = 5;
        form.tableGenerator->tables[0].length = 3;
        // 300 does not fit in one byte, so the table source has to cope with a wider value.
        form.tableGenerator->tables[0].values[1] = 300;
        // All expected sources are computed here, before the first entry is triggered. The form
        // must be fully set up by now, and an entry that altered the model would make later rows
        // fail.
        const struct {
            const char* entry;
            const char* file;
            std::string expected;
            SaveDialogSetup setup;
        } rows[] = {
            {"ob_src_object_acme", "o.a", ObjectSource(form.model, Assembler::Acme, false),
             {".a", "object_0", "ACME source|*.a", "Save Object as ACME source.."}},
            {"ob_src_object_kickass", "o.asm", ObjectSource(form.model, Assembler::KickAss, false),
             {".asm", "object_0", "KickAssembler source|*.asm", "Save Object as KickAssembler source.."}},
            {"ob_src_bank_ca65", "b.s", BankSource(form.model, Assembler::Ca65), {".s", "sbank_01", "ca65 source|*.s", "Save Bank as ca65 source.."}},
            {"ob_src_fonts_acme", "f.a", FontsSource(ConvertObjectFonts(form.model, true, 2), Assembler::Acme),
             {".a", "fonts_0", "ACME source|*.a", "Save Fonts + screen as ACME source.."}},
            {"ob_src_table_kickass", "t.asm", TableSource(form.tableGenerator->tables[0], 1, Assembler::KickAss),
             {".asm", "table_01", "KickAssembler source|*.asm", "Save Value table as KickAssembler source.."}},
        };
        for (const auto& row : rows) {
            dialogs.saveAnswers.push_back(dir.filePath(row.file));
            trigger(form, row.entry);
            QCOMPARE(readAll(dir.filePath(row.file)), asBytes(row.expected));
            // The newest call is this row's, since each row triggers exactly one entry.
            const SaveDialogSetup& shown = dialogs.saveCalls.back();
            QCOMPARE(shown.defaultExt, row.setup.defaultExt);
            QCOMPARE(shown.fileName, row.setup.fileName);
            QCOMPARE(shown.filter, row.setup.filter);
            QCOMPARE(shown.title, row.setup.title);
        }
        QVERIFY(dialogs.errors.isEmpty());
    }

    void basicProgramAndItsRefusal()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        storeSprites(form, 2);
        dialogs.saveAnswers.push_back(dir.filePath("show.prg"));
        trigger(form, "ob_basic_prg");
        QCOMPARE(readAll(dir.filePath("show.prg")), asBytes(BasicProgramBytes(BasicProgramLines(form.model, true))));
        dialogs.saveAnswers.push_back(dir.filePath("show.bas"));
        trigger(form, "ob_basic_text");
        QCOMPARE(readAll(dir.filePath("show.bas")), asBytes(BasicText(BasicProgramLines(form.model, true))));

        // Nine is one sprite over the limit of eight, the smallest count that must be refused.
        storeSprites(form, 9);
        // The recorded calls pile up over the test, so the refusal is checked against the count
        // just before it rather than against zero.
        const size_t asked = dialogs.saveCalls.size();
        trigger(form, "ob_basic_prg");
        QCOMPARE(dialogs.saveCalls.size(), asked);  // refused before the dialog
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains("has 9 sprites; the BASIC program shows at most 8"), qPrintable(dialogs.errors[0]));
    }

    void pngOfTheViewAsShownAndOfTheSheet()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        // Ten sprites need a second row in the sheet, which holds eight in a row.
        storeSprites(form, 10);
        form.browser->ob_cbnum->setChecked(true);
        form.browser->Button19Click();  // the map, numbers included
        dialogs.saveAnswers.push_back(dir.filePath("view.png"));
        trigger(form, "ob_png_view2");
        const QImage view(dir.filePath("view.png"));
        // The view is 450 x 450 pixels, doubled.
        QCOMPARE(view.size(), QSize(900, 900));
        // Each view pixel becomes a 2 x 2 block and the lower right pixel of the block is read.
        // View pixel (449, 449) is thus read at (899, 899), the last pixel of the image, so a
        // shifted or cropped picture shows up.
        for (const QPoint p : {QPoint(3, 4), QPoint(5, 6), QPoint(100, 30), QPoint(449, 449)})
            QCOMPARE(pcFromArgb(view.pixel(2 * p.x() + 1, 2 * p.y() + 1)), form.browser->Image3->canvas().pixel(p.x(), p.y()));

        dialogs.saveAnswers.push_back(dir.filePath("sheet.png"));
        trigger(form, "ob_png_sheet1");
        const QImage sheet(dir.filePath("sheet.png"));
        // A cell is a 24 x 21 sprite plus a one-pixel gap, with no gap after the last one: 8 * 25
        // - 1 = 199 wide and 2 * 22 - 1 = 43 high.
        QCOMPARE(sheet.size(), QSize(8 * 25 - 1, 2 * 22 - 1));
        QCOMPARE(qAlpha(sheet.pixel(24, 0)), 0);                  // the gap
        QCOMPARE(sheet.pixel(0, 0), argbFromPc(form.model.palette[2]));  // the sprite's pixel
        QCOMPARE(sheet.pixel(1, 0), argbFromPc(form.model.palette[1]));  // the cell in "Background C64 color #"
        QVERIFY(dialogs.errors.isEmpty());
    }

    void importMakesANewObjectOrRefusesAndChangesNothing()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TForm1 form;
        storeSprites(form, 2);
        // Three sprites of 64 bytes, of which the last is the colour byte. In the middle one, 0x85
        // means Multi with colour 5; 0x03 means HiRes with colour 3. The total of 192 is no
        // multiple of 63, so the length reads in one way only.
        QByteArray three;
        for (int i = 0; i < 3; ++i)
            three += QByteArray(63, char(0x0F)) + char(i == 1 ? 0x85 : 0x03);
        writeFile(dir.filePath("ship.spr"), three);
        // 100 is a multiple of neither 63 nor 64, so no whole number of sprites fits.
        writeFile(dir.filePath("odd.bin"), QByteArray(100, 1));

        // Counts over both imports: still 0 after the refused one, then 1 after the good one.
        QSignalSpy changes(&form, &TForm1::sessionChanged);
        dialogs.openAnswers.push_back(dir.filePath("odd.bin"));
        trigger(form, "Importsprites1");
        QCOMPARE(changes.count(), 0);
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains("\"odd.bin\" is 100 bytes long"), qPrintable(dialogs.errors[0]));
        QVERIFY(dialogs.errors[0].endsWith("Nothing was imported."));
        QCOMPARE(form.model.state.objectCount, 1);

        form.session.shared.D025col = "7";  // Multi sprites: pair %01 shows $D025, pair %11 $D026
        form.session.shared.D026col = "1";
        dialogs.openAnswers.push_back(dir.filePath("ship.spr"));
        trigger(form, "Importsprites1");
        // Still the one error of the refused file; the good import adds none.
        QCOMPARE(dialogs.errors.size(), 1);
        // The two stored sprites hold slots 0 and 1, so the imported ones take 2, 3 and 4. Slot 3
        // is the middle one, the Multi sprite.
        QCOMPARE(form.model.slot(3).c64Color3, 7);
        QCOMPARE(form.model.slot(3).c64Color2, 1);
        QCOMPARE(form.model.state.objectCount, 2);
        QCOMPARE(changes.count(), 1);  // a change of the work like any other
        QCOMPARE(form.model.state.currentObject, 1);
        QCOMPARE(form.model.current().slotList[0], uint8_t(2));
        QCOMPARE(form.model.slot(3).mode, 1);
        QCOMPARE(form.browser->ed_ObName->text(), QString("ship"));
        QCOMPARE(form.browser->ed_ObInclSpr->text(), QString("3"));
        QCOMPARE(form.browser->ed_ObNumber->count(), 2);
        // 0x0F leaves pixels 0 to 3 clear and sets 4 to 7, so x = 4 is the first set pixel of the
        // first imported sprite, in its colour 3.
        QCOMPARE(form.browser->Image3->canvas().pixel(4, 0), form.model.palette[3]);  // shown at once
        QCOMPARE(dialogs.openCalls.back().title, QString("Import sprites"));
    }

    // 64 x 63 bytes are 63 sprites of 64 bytes or 64 of 63: the import asks, and reads the file as answered.
    void anAmbiguousLengthIsTheUsersChoice()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        {
            // The inner scope closes the file, which flushes its bytes to disk before the import
            // reads it.
            QFile file(dir.filePath("both.bin"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(64 * 63, '\x01'));
        }
        TForm1 form;
        for (const bool shortOnes : {false, true}) {
            dialogs.openAnswers.push_back(dir.filePath("both.bin"));
            // Assigned, not appended, so each round has exactly one answer. False reads 63 sprites
            // of 64 bytes, true reads 64 of 63.
            dialogs.confirmAnswers = {shortOnes};
            trigger(form, "Importsprites1");
            QCOMPARE(form.model.current().slotCount, shortOnes ? 64 : 63);
        }
        // One question for each of the two imports.
        QCOMPARE(dialogs.confirmTexts.size(), 2);
        QCOMPARE(dialogs.confirmTexts[0], QString("\"both.bin\" is 4032 bytes long: it reads as 63 sprites of 64 bytes, or as 64 "
                                                  "sprites of 63 bytes (without their colour byte). Read it as 64 sprites of 63 bytes?"));
        QVERIFY(dialogs.errors.isEmpty());
    }

    void bankRoundTripsThroughAFreshWindow()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QByteArray first;
        {
            // This window is destroyed at the end of the block, so only the saved file can carry
            // the sprites over to the fresh one.
            TForm1 form;
            storeSprites(form, 5);
            // Makes the fifth sprite differ from the other four, so a mixed-up slot order would
            // change the second file.
            form.model.slot(4).data[10] = 0x5A;
            dialogs.saveAnswers.push_back(dir.filePath("one.zsb"));
            form.browser->Button3Click();
            first = readAll(dir.filePath("one.zsb"));
        }
        TForm1 fresh;
        dialogs.openAnswers.push_back(dir.filePath("one.zsb"));
        trigger(fresh, "Importsprites1");
        dialogs.saveAnswers.push_back(dir.filePath("two.zsb"));
        fresh.browser->Button3Click();
        // A bank is 16 KB, 256 slots of 64 bytes. Checking the size first matters because two
        // empty reads would also compare equal.
        QCOMPARE(first.size(), 16384);
        QCOMPARE(readAll(dir.filePath("two.zsb")), first);
        QVERIFY(dialogs.errors.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// it.
ZORP_WINDOW_TEST_MAIN(BrowserExportsWindowTest)
#include "BrowserExportsWindowTest.moc"
