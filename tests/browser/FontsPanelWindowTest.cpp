// The fonts + screen export from the Browser window: the panel, the preview, saving and its refusals.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "export/FontsScreen.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <random>

using namespace zorp;

namespace {

// Adds a stored HiRes sprite to the current object (corner at (0, 0), as after a store).
void addSprite(TForm1& form, int s, int x, int y, int colour, uint8_t pixels = 0xFF)
{
    SpriteModel& model = form.model;
    SpriteObject& object = model.current();
    // Appends the slot to the object's list: the old count is the index, then the count goes up by
    // one.
    object.slotList[static_cast<size_t>(object.slotCount++)] = static_cast<uint8_t>(s);
    BankSlot& slot = model.slot(s);
    slot.dataIndex = s;
    slot.x = x;
    slot.y = y;
    slot.c64Color1 = colour;
    slot.data.fill(pixels);
    // The 63 bytes before this one are the pixels, 21 lines of 3 bytes, and this last byte holds
    // the colour. It is set after the fill, which would overwrite it.
    slot.data[63] = static_cast<uint8_t>(colour);
    // Widens the object's rectangle to take in the new sprite and does not shrink it. Sprites at x
    // = 0 and x = 24 give a right edge of 48.
    object.right = std::max(object.right, x + SpriteWidth);
    object.bottom = std::max(object.bottom, y + SpriteHeight);
    model.bank.slotUsed[static_cast<size_t>(s)] = 1;
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// size or content check.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A window on the Browser page with a small fonts displayer in its start directory.
struct Fixture {
    // Declared before the form, so it is destroyed after it and the folder outlives the window
    // that uses it.
    QTemporaryDir folder;
    TForm1 form;
    FontsPanel* panel = nullptr;

    Fixture()
    {
        // The window is shown because the tests send real mouse clicks and ask for visibility and
        // focus.
        form.show();
        form.PageControl1->setCurrentWidget(form.browser);
        form.startDirectory = folder.path().toStdString();
        QFile displayer(folder.filePath("fntdisp.prg"));
        displayer.open(QIODevice::WriteOnly);
        // The first two bytes are the load address, low byte first: $1F00, or 7936, the number in
        // the panel's SYS hint.
        displayer.write(QByteArray::fromHex("001fa9008d20d0"));
        // Closed at once, so that the bytes are on disk before the panel reads the file.
        displayer.close();
        panel = form.browser->Panel14;
    }
    QString target() const { return folder.filePath("fontscreen.prg"); }
    // Queues the target name and clicks SAVE. The fonts panel must have been opened first; the
    // tests do that with Button30.
    void save(ScriptedDialogs& dialogs)
    {
        dialogs.saveAnswers.push_back(target());
        QTest::mouseClick(panel->Button29, Qt::LeftButton);
    }
};

}  // namespace

class FontsPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void panelControlsAtStart()
    {
        TForm1 form;
        FontsPanel* panel = form.browser->Panel14;
        QCOMPARE(panel->objectName(), QString("Panel14"));
        // The form is not shown here, so isVisible would be false for each of its widgets.
        // isVisibleTo tells whether the panel itself is hidden.
        QVERIFY(!panel->isVisibleTo(&form));
        QCOMPARE(panel->geometry(), QRect(192, 336, 249, 105));
        QCOMPARE(panel->Label57->text(), QString("Save Object as Fonts + Screen "));
        QVERIFY(panel->Label57->font().bold());
        QCOMPARE(panel->ob_cballcol->text(), QString("Selected color only"));
        QVERIFY(panel->ob_cballcol->isChecked());
        QCOMPARE(panel->ob_ecol->text(), QString("0"));
        QCOMPARE(panel->Button27->text(), QString("Preview"));
        QCOMPARE(panel->Button29->text(), QString("SAVE"));
        QCOMPARE(panel->Button28->text(), QString("Done"));
        QCOMPARE(panel->Label58->text(), QString("(SYS 7936 on C64 to run, $FF is empty font)"));
        // Every control, and the whole text of each label, lies inside the panel.
        const QRect inside(QPoint(0, 0), panel->size());
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            QVERIFY2(inside.contains(child->geometry()), qPrintable(child->objectName()));
            // A label can lie inside the panel and still cut off its text, so the size that the
            // text asks for is checked as well.
            if (qobject_cast<QLabel*>(child) || qobject_cast<QCheckBox*>(child))
                QVERIFY2(inside.contains(QRect(child->pos(), child->sizeHint())), qPrintable(child->objectName()));
        }
    }

    void openTakesTheFirstSlotsColourAndPreviewsItsSprites()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        // The hasFocus checks below hold only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // Slots 3 and 4 are used, so the colour has to come from the first slot in the object's
        // list, not from bank slot 0.
        addSprite(f.form, 3, 0, 0, 2);
        addSprite(f.form, 4, 24, 0, 7);
        QTest::mouseClick(f.form.browser->Button30, Qt::LeftButton);
        QVERIFY(f.panel->isVisible());
        QCOMPARE(f.panel->ob_ecol->text(), QString("2"));
        QVERIFY(f.panel->ob_ecol->hasFocus());
        // Taken by reference, so the later check sees what "Preview" has drawn in the same image.
        QImage& view = f.form.browser->Image3->picture();
        QCOMPARE(view.pixel(5, 5), argbFromPc(f.form.model.palette[2]));
        // The second sprite has colour 7. With "Selected color only" checked and colour 2 chosen
        // it is left out, which leaves white.
        QCOMPARE(view.pixel(30, 5), qRgb(255, 255, 255));

        // Unchecked, "Preview" draws every stored sprite.
        f.panel->ob_cballcol->setChecked(false);
        QTest::mouseClick(f.panel->Button27, Qt::LeftButton);
        QCOMPARE(view.pixel(30, 5), argbFromPc(f.form.model.palette[7]));

        QTest::mouseClick(f.panel->Button28, Qt::LeftButton);
        QVERIFY(!f.panel->isVisible());
        // "Done" hands the focus back to the object selector as well as hiding the panel.
        QVERIFY(f.form.browser->ed_ObNumber->hasFocus());
        QVERIFY(dialogs.errors.isEmpty());
    }

    void saveWritesDisplayerCharsetAndScreen()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        // Two solid sprites side by side make a block of 48 x 21 pixels: 6 columns of characters,
        // two full rows and 5 lines of a third.
        addSprite(f.form, 0, 0, 0, 14);
        addSprite(f.form, 1, 24, 0, 14);
        QTest::mouseClick(f.form.browser->Button30, Qt::LeftButton);
        f.save(dialogs);

        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(dialogs.saveCalls.size(), size_t(1));
        const SaveDialogSetup& setup = dialogs.saveCalls[0];
        QCOMPARE(setup.defaultExt, QString(".prg"));
        QCOMPARE(setup.fileName, QString("fontscreen"));
        QCOMPARE(setup.filter, QString("PRG (ZORP font+screen File)|*.prg|Save to disk image (.d64)|*.d64"));
        QCOMPARE(setup.title, QString("Save Object as fonts+displayer .."));

        const QByteArray bytes = readAll(f.target());
        // 2 bytes of load address, 256 of displayer, 2048 of character set and 1024 of screen make
        // 3330.
        QCOMPARE(bytes.size(), 3330);
        // The seven displayer bytes are followed by 0x01, the padding up to offset 258.
        QCOMPARE(bytes.left(8), QByteArray::fromHex("001fa9008d20d001"));
        // Character 0 is solid: 8 bytes of ff. Character 1 has ff in its first 5 lines and 0 in
        // the other 3, since 21 = 2 * 8 + 5.
        QCOMPARE(bytes.mid(258, 16), QByteArray::fromHex("ffffffffffffffffffffffffff000000"));
        QCOMPARE(bytes.mid(2306, 9), QByteArray::fromHex("000000000000ffffff"));
        // Offset 80 is the start of the third row of 40. The six cells there use character 1, and
        // the cells beyond the object hold ff, the empty character.
        QCOMPARE(bytes.mid(2306 + 80, 9), QByteArray::fromHex("010101010101ffffff"));
        // The colour of the text lies in the very last byte of the file.
        QCOMPARE(static_cast<uint8_t>(bytes[3329]), uint8_t(14));
    }

    void tooWideObjectIsSavedAndTheLeftOutColumnsReported()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        // 15 * 24 = 360 pixels are 45 columns, 5 more than the 40 of the screen, which is the
        // number in the message.
        for (int i = 0; i < 15; ++i)  // 360 pixels wide: columns 40..44 cannot be shown
            addSprite(f.form, i, 24 * i, 0, 0, 0x80);
        QTest::mouseClick(f.form.browser->Button30, Qt::LeftButton);

        dialogs.saveAnswers.push_back(QString());  // cancelled: nothing written, nothing said
        QTest::mouseClick(f.panel->Button29, Qt::LeftButton);
        QVERIFY(!QFile::exists(f.target()));
        QVERIFY(dialogs.messages.isEmpty());

        f.save(dialogs);
        QCOMPARE(readAll(f.target()).size(), 3330);
        // The message belongs to a finished save: the file has its full size and the loss is
        // reported once.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0], QString("The C64 screen holds 40 columns and 25 rows of characters: 5 columns of the "
                                              "object did not fit and were left out of the saved screen."));
    }

    // 16 and -1 lie just outside the two ends of 0..15. Each row gets a new Fixture, and with it
    // an empty folder, so a file found there can only come from its own save.
    void refusalsWriteNothing()
    {
        struct Row {
            const char* name;
            QString colour;
            bool manyCharacters;
            QString error;
        };
        const std::vector<Row> rows = {
            {"colour 16", "16", false, "'16' is not a C64 colour (0..15)"},
            {"colour -1", "-1", false, "'-1' is not a C64 colour (0..15)"},
            {"no number", "x", false, "'x' is not a valid integer value"},
            {"more than 255 characters", "", true, ""},
        };
        for (const Row& row : rows) {
            ScriptedDialogs dialogs;
            Fixture f;
            if (row.manyCharacters) {
                // A fixed seed gives the same pixels, and so the same number of characters, in
                // each run.
                std::mt19937 random(3);
                // 13 sprites across are 312 pixels or 39 columns, and 9 down are 189 pixels or 24
                // rows. The object fits the 40 x 25 screen, so the number of characters is the one
                // reason to refuse it.
                for (int i = 0; i < 13 * 9; ++i) {
                    addSprite(f.form, i, 24 * (i % 13), 21 * (i / 13), 6);
                    for (int k = 0; k < 63; ++k)
                        f.form.model.slot(i).data[static_cast<size_t>(k)] = static_cast<uint8_t>(random());
                }
            } else {
                addSprite(f.form, 0, 0, 0, 6);
            }
            QTest::mouseClick(f.form.browser->Button30, Qt::LeftButton);
            // Set after the panel is opened, because opening it writes the first slot's colour,
            // here 6, into this box.
            if (!row.colour.isEmpty())
                f.panel->ob_ecol->setText(row.colour);
            QString expected = row.error;
            if (row.manyCharacters) {
                // Runs the same conversion on the view that the panel has drawn, with the colour
                // it has taken, to learn the count the message should give.
                const FontsScreen result = ConvertFontsScreen(f.form.browser->Image3->view(), FontsSettingsFor(f.form.model, true, 6));
                QVERIFY(result.charactersNeeded > 255);
                expected = QString("This object needs %1 different characters").arg(result.charactersNeeded);
            }
            f.save(dialogs);
            // Compares the start of the text, so the rest of the sentence about characters may
            // change freely.
            QVERIFY2(dialogs.errors.size() == 1 && dialogs.errors[0].startsWith(expected),
                     qPrintable(QString(row.name) + ": " + dialogs.errors.join('\n')));
            // The refusal has to come before the save dialog, although an answer is waiting for
            // it.
            QVERIFY2(dialogs.saveCalls.empty(), row.name);
            QVERIFY2(!QFile::exists(f.target()), row.name);
        }
    }
};

ZORP_WINDOW_TEST_MAIN(FontsPanelWindowTest)
#include "FontsPanelWindowTest.moc"
