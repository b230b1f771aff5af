// The colour rules panel: the eyedropper and its targets, the C64 number boxes, the colour rows,
// the HiRes/Multi button and the zoom preview of the selected frame.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/ColourRows.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "designer/SpritePanel.h"
#include "designer/StoreOptionsPanel.h"
#include "designer/ToolPanel.h"
#include "export/AsmSource.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zorp;
using namespace zorp::test;

namespace {
// PcColor keeps red in the low byte and blue in the high one, the reverse of qRgb. The picture's
// pixel qRgb(0, 0, 255) therefore has to compare equal to Blue, 0xFF0000.
constexpr PcColor Red = 0x0000FF;
constexpr PcColor Blue = 0xFF0000;
constexpr PcColor Green = 0x00FF00;
}  // namespace

// The slots drive the real form through its widgets and then read the model, the interaction state
// and the painted canvases. Every slot builds its own form, so colours picked in one test cannot
// reach the next, and the slots may run in any order.
class ColourRulesWindowTest : public QObject {
    Q_OBJECT

    // The main window shown over a picture: red everywhere, a blue pixel at (5, 5) and a green one at (6, 5).
    struct Fixture {
        TForm1 form;
        ImageControl* overlay;
        ToolPanel* tools;
        SpritePanel* panel;
        GlobalsStrip* globals;
        ColourRows* rows;
        // The pointers are borrowed from the form's pages, so they are valid only as long as this
        // fixture's form lives. BitmapChanged follows SetPicture because the tests expect panels
        // that already know the new picture. The empty setCursorPos keeps a test from moving the
        // real mouse pointer.
        Fixture()
        {
            form.show();
            QImage picture(450, 450, QImage::Format_RGB32);
            picture.fill(qRgb(255, 0, 0));
            picture.setPixel(5, 5, qRgb(0, 0, 255));
            picture.setPixel(6, 5, qRgb(0, 255, 0));
            form.designer->SetPicture(picture);
            form.designer->BitmapChanged();
            overlay = form.designer->canvas->Image2;
            tools = form.designer->toolPanel;
            panel = form.designer->spritePanel;
            globals = form.designer->globals;
            rows = globals->rows;
            form.designer->canvas->setCursorPos = [](QPoint) {};
        }
        DesignerState& state() { return form.model.state; }
        CanvasInteraction& interaction() { return form.designer->interaction; }
        // Selects the way a user does, one pixel inside the frame's top left corner: frame 4 at
        // (24, 21) is clicked at (25, 22). The click goes through the canvas hit test, so no other
        // frame may lie in front at that point. The canvas must also be in its normal mode, since
        // while the eyedropper is on a click picks a colour instead.
        void select(int frame)
        {
            const DesignSprite& f = form.model.frame(frame);
            click(overlay, {f.x + 1, f.y + 1});
            moveHeld(overlay, {f.x + 1, f.y + 1});
        }
        // Reads the zoom at column c, row r of the frame. A frame pixel takes 3 x 3 zoom pixels,
        // and the 2 skips the black outline at 0, so (5, 5) is read at (17, 17).
        PcColor zoomAt(int c, int r) { return tools->shpZoom->canvas().pixel(2 + 3 * c, 2 + 3 * r); }
    };

private slots:
    void startUpColoursAndSwatches()
    {
        // A bare form instead of the Fixture, because the Fixture has already given the form a
        // picture by the time a test sees it, and these checks are about the state before that.
        TForm1 form;
        ColourRows* rows = form.designer->globals->rows;
        ColourRow grey;
        grey.fill(MidGrey);
        QCOMPARE(rows->lastUsedColors, grey);
        Canvas strip = rows->shpPalette->canvas();
        // Cells are 12 pixels apart. The last used colours start at y 0 and the bitmap's colours
        // at y 24, with a band in the button colour between them. x 96 = 8 * 12 is the outline
        // that closes the eighth cell.
        QCOMPARE(strip.pixel(5, 5), MidGrey);
        QCOMPARE(strip.pixel(5, 30), MidGrey);
        QCOMPARE(strip.pixel(50, 18), buttonFaceColor());
        QCOMPARE(strip.pixel(96, 5), Black);
        QCOMPARE(swatchColor(form.designer->globals->shp_D025), 0xFFFFFFu);
        QCOMPARE(rows->shpC64LastUsed->property("pcColor").toUInt(), form.model.palette[0]);
        QCOMPARE(form.model.state.lastC64Color, 0);
        QCOMPARE(form.designer->toolPanel->Bevel1->frameShadow(), QFrame::Raised);
        QCOMPARE(rows->shpPalette->geometry(), QRect(272, 456, 98, 36));
    }

    void eyedropperButtonWithoutAFrameOnlyPicksTheColour()
    {
        Fixture f;
        // No frame is selected here, so the pick has nowhere to go but the swatch and
        // lastPickedColor. The last used row stays grey too: a colour enters it when a frame
        // receives it, as the next test shows.
        f.tools->btntool1->click();
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);
        QCOMPARE(f.interaction().pickTarget, 1);
        QCOMPARE(f.tools->Bevel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(f.form.status(), QString("PICK A COLOR, RIGHT-CLICK TO LEAVE"));
        moveHeld(f.overlay, {5, 5});
        QCOMPARE(swatchColor(f.tools->shpColorPick), Blue);
        click(f.overlay, {5, 5});
        QCOMPARE(swatchColor(f.tools->shpColor), Blue);
        QCOMPARE(f.state().lastPickedColor, Blue);
        QCOMPARE(f.form.model.frame(0).pcColor1, 0u);
        QCOMPARE(f.rows->lastUsedColors[0], MidGrey);
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);  // stays on for the next pick

        click(f.overlay, {5, 5}, Qt::RightButton);  // leaves
        QCOMPARE(f.interaction().canvasMode, CanvasMode::Normal);
        QCOMPARE(f.tools->Bevel1->frameShadow(), QFrame::Raised);
        QCOMPARE(f.form.status(), QString());

        f.tools->btntool1->click();
        f.tools->btntool1->click();  // the button leaves too
        QCOMPARE(f.interaction().canvasMode, CanvasMode::Normal);
        QCOMPARE(f.form.status(), QString());
    }

    void aPcSwatchWhilePickingOnlyChangesTheTarget()
    {
        // The swatches split the click in two: the press arms the eyedropper and the release names
        // the target. Pressing one swatch and releasing another keeps the two halves apart, so the
        // test can tell which event did what.
        Fixture f;
        f.select(0);
        press(f.panel->shpPCColor, {3, 3});  // "PC 1" arms on the button going down
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);
        const QString armed = "Select a new color for current sprite. Switch off eyedropper or RIGHT-CLICK when done.";
        QCOMPARE(f.form.status(), armed);
        release(f.panel->shpPCColor3, {3, 3});  // "PC 3" on the button coming up
        QCOMPARE(f.interaction().pickTarget, 3);
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);
        QCOMPARE(f.form.status(), armed);

        // A canvas click in this mode writes to the selected frame's target colour and does not
        // select by position. Each such pick enters the last used row at the front: after green
        // and then blue the row starts with blue, green.
        click(f.overlay, {6, 5});
        QCOMPARE(f.form.model.frame(0).pcColor3, Green);
        QCOMPARE(f.form.model.frame(0).pcColor1, 0u);
        QCOMPARE(f.rows->lastUsedColors[0], Green);
        QCOMPARE(swatchColor(f.panel->shpPCColor3), Green);
        QCOMPARE(f.rows->shpPalette->canvas().pixel(5, 5), Green);
        click(f.overlay, {5, 5});
        QCOMPARE(f.rows->lastUsedColors[0], Blue);
        QCOMPARE(f.rows->lastUsedColors[1], Green);
    }

    void aPcSwatchWithoutASelectedFrameOnlyTakesTheTarget()
    {
        Fixture f;
        // Just the release is sent, so nothing arms the eyedropper. The target is remembered all
        // the same, while mode and status stay as they were.
        release(f.panel->shpPCColor2, {3, 3});
        QCOMPARE(f.interaction().pickTarget, 2);
        QCOMPARE(f.interaction().canvasMode, CanvasMode::Normal);
        QCOMPARE(f.form.status(), QString());
    }

    void sharedColourPicksTouchNeitherTheFrameNorLastUsed()
    {
        Fixture f;
        f.select(4);
        press(f.globals->shp_D026, {3, 3});
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);
        QCOMPARE(f.interaction().pickTarget, 5);
        QCOMPARE(f.form.status(), QString("Select global color for $D026"));
        press(f.globals->shp_D025, {3, 3});  // already picking: nothing, the target included
        QCOMPARE(f.interaction().pickTarget, 5);
        QCOMPARE(f.form.status(), QString("Select global color for $D026"));

        // The copy is taken before the pick so that the frame's own colours can be compared
        // afterwards. Target 5 leads to the $D026 swatch, which is why even the selected frame 4
        // must come out unchanged.
        const DesignSprite before = f.form.model.frame(4);
        click(f.overlay, {5, 5});
        QCOMPARE(swatchColor(f.globals->shp_D026), Blue);
        QCOMPARE(swatchColor(f.globals->shp_D025), 0xFFFFFFu);
        QCOMPARE(f.form.model.frame(4).pcColor3, before.pcColor3);
        QCOMPARE(f.form.model.frame(4).pcColor1, before.pcColor1);
        QCOMPARE(f.rows->lastUsedColors[0], MidGrey);

        f.form.designer->Image4Click();  // new frames take the $D026 swatch as rule 2 (pair %11)
        // A new form holds nine frames, 0 to 8, so the one just added has index 9.
        QCOMPARE(f.form.model.frame(9).pcColor2, Blue);
    }

    // The strip's numbers are what the C64 shows from each register: the source export of a frame made with
    // them names the same values ($D025 shows pair %01, $D026 pair %11).
    void stripDefaultsFeedThePairsTheirRegistersShow()
    {
        Fixture f;
        f.globals->D025col->setText("7");
        f.globals->D026col->setText("1");
        f.form.designer->Image4Click();
        DesignSprite& frame = f.form.model.frame(9);
        // The numbers cross over on purpose: $D025 feeds colour 3 and $D026 feeds colour 2,
        // because rule 3 is shown by pair %01 and rule 2 by pair %11. Swapping them would make the
        // exported registers disagree with the boxes.
        QCOMPARE(frame.c64Color3, 7);
        QCOMPARE(frame.c64Color2, 1);
        // The frame is made Multi and the object stored before ObjectSource reads the model. The
        // first 300 characters of the source are passed along so that a failure shows what was
        // written instead.
        frame.mode = 1;
        f.form.designer->storePanel->Store();
        const std::string source = ObjectSource(f.form.model, Assembler::Acme, true);
        QVERIFY2(source.find("$D025 = 7, $D026 = 1") != std::string::npos, source.substr(0, 300).c_str());
    }

    void theEyedropperPicksThePictureBackground()
    {
        Fixture f;
        QCOMPARE(swatchColor(f.tools->shpBackground), Red);  // red covers the most of the picture
        QVERIFY(f.tools->btnBackgroundAuto->isChecked());
        press(f.tools->shpBackground, {3, 3});
        QCOMPARE(f.interaction().canvasMode, CanvasMode::PickColor);
        QCOMPARE(f.interaction().pickTarget, BackgroundPickTarget);
        QCOMPARE(f.form.status(), QString("Select the picture's background color"));
        // The whole frame is copied, not just its colours, to prove that a background pick goes to
        // the session's picture settings and leaves frame 0 alone, although the click lands inside
        // it.
        const DesignSprite before = f.form.model.frame(0);
        click(f.overlay, {5, 5});
        QCOMPARE(f.form.session.pictureSettings.background, (BackgroundChoice{true, Blue}));
        QCOMPARE(swatchColor(f.tools->shpBackground), Blue);
        QVERIFY(!f.tools->btnBackgroundAuto->isChecked());
        QVERIFY(f.tools->shpBackground->toolTip().contains("#0000ff, picked with the eyedropper"));
        QCOMPARE(f.form.model.frame(0), before);
        QCOMPARE(f.rows->lastUsedColors[0], MidGrey);

        // "Pick colors automatically" takes the picked background: red, the ground, becomes the rule.
        click(f.overlay, {5, 5}, Qt::RightButton);  // the eyedropper off
        // Frame 0 covers 24 x 21 = 504 pixels, 502 of them red plus the blue and the green one.
        // With blue as the background, red is free to become rule 1.
        f.select(0);
        f.form.findChild<QAction*>("PickcolorsSelected1")->trigger();
        QCOMPARE(f.form.model.frame(0).pcColor1, Red);

        // Going back to automatic drops the picked colour altogether: the setting equals a default
        // BackgroundChoice again, and the swatch returns to the red worked out from the picture.
        f.tools->btnBackgroundAuto->click();
        QCOMPARE(f.form.session.pictureSettings.background, BackgroundChoice{});
        QCOMPARE(swatchColor(f.tools->shpBackground), Red);
        QVERIFY(f.tools->btnBackgroundAuto->isChecked());
    }

    void paletteStripPicksWhatItShowsAndKeepsTheLastPickedColour()
    {
        Fixture f;
        f.select(0);
        f.tools->SpriteColorPick(1);
        // Set by hand to a colour that none of the rows below expects, so that a strip pick
        // overwriting it would be noticed. Picks on the canvas do change it; picks on the strip
        // must not.
        f.state().lastPickedColor = Green;
        struct Row {
            const char* name;
            QPoint at;
            PcColor expected;
        };
        const std::vector<Row> rows = {
            {"black outline", {12, 5}, Black},
            {"empty band between the rows", {40, 18}, buttonFaceColor()},
            {"a grey cell of the bitmap colours", {40, 30}, MidGrey},
        };
        // The rows share one fixture and run in order. The last one leaves MidGrey in the frame,
        // which is the value the check after the loop relies on. Moving previews in shpColorPick,
        // and the release applies the colour.
        for (const Row& row : rows) {
            qDebug() << row.name;
            moveHeld(f.rows->shpPalette, row.at);
            QCOMPARE(swatchColor(f.tools->shpColorPick), row.expected);
            release(f.rows->shpPalette, row.at);
            QCOMPARE(f.form.model.frame(0).pcColor1, row.expected);
            QCOMPARE(swatchColor(f.tools->shpColor), row.expected);
        }
        QCOMPARE(f.state().lastPickedColor, Green);

        click(f.overlay, {5, 5}, Qt::RightButton);
        release(f.rows->shpPalette, {12, 5});  // outside the eyedropper the strip does nothing
        QCOMPARE(f.form.model.frame(0).pcColor1, MidGrey);
    }

    void c64NumberBoxesApplyOnEveryKeystroke()
    {
        ScriptedDialogs dialogs;
        Fixture f;
        f.select(0);
        struct Row {
            const char* name;
            QLineEdit* box;
            QString typed;
            // A pointer to member, so that one loop can check three different fields of the same
            // frame.
            int32_t DesignSprite::*field;
            int expected;
        };
        // Each key is applied as it is typed. For "16" the 1 is accepted first and 16 then lies
        // beyond the 16 colours 0 to 15, so the field keeps 1. The order matters as well: the last
        // row leaves lastC64Color at 7, and the first box ends with 1 in the model.
        const std::vector<Row> rows = {
            {"1 then 2 gives 12", f.panel->SprC64Col, "12", &DesignSprite::c64Color1, 12},
            {"1 then 6 keeps 1", f.panel->SprC64Col, "16", &DesignSprite::c64Color1, 1},
            {"15 into the second box", f.panel->SprC64Col2, "15", &DesignSprite::c64Color2, 15},
            {"7 into the third box", f.panel->SprC64Col3, "7", &DesignSprite::c64Color3, 7},
        };
        for (const Row& row : rows) {
            qDebug() << row.name;
            // Emptying the box changes its text too, but an empty box must not raise a message:
            // the error list is still empty after all four rows.
            row.box->clear();
            QTest::keyClicks(row.box, row.typed);
            QCOMPARE(f.form.model.frame(0).*row.field, row.expected);
        }
        QCOMPARE(f.state().lastC64Color, 7);
        QCOMPARE(f.rows->shpC64LastUsed->property("pcColor").toUInt(), f.form.model.palette[7]);
        QCOMPARE(swatchColor(f.panel->shpC64Color2), f.form.model.palette[15]);
        QVERIFY(dialogs.errors.isEmpty());

        f.panel->SprC64Col->clear();
        QTest::keyClicks(f.panel->SprC64Col, "x");
        QCOMPARE(dialogs.errors, QStringList({"'x' is not a valid integer value"}));
        QCOMPARE(f.form.model.frame(0).c64Color1, 1);

        // The nine frames end near (72, 63), so this click hits none of them and deselects.
        // setText raises the same change as typing, which makes it a fair test of the box without
        // a frame.
        click(f.overlay, {300, 300});  // no frame: the boxes change nothing
        f.panel->SprC64Col->setText("3");
        QCOMPARE(f.form.model.frame(0).c64Color1, 1);
    }

    void sharedNumberBoxesShowTheirColourAndKeepTheText()
    {
        Fixture f;
        f.globals->D025col->clear();
        QTest::keyClicks(f.globals->D025col, "15");
        QCOMPARE(swatchColor(f.globals->shpD025c), f.form.model.palette[15]);
        QCOMPARE(f.state().lastC64Color, 15);
        // The key is appended to the 15 already there. The refused number leaves swatch and
        // lastC64Color alone, but the text is not put back.
        QTest::keyClicks(f.globals->D025col, "0");  // 150: nothing changes
        QCOMPARE(swatchColor(f.globals->shpD025c), f.form.model.palette[15]);
        QCOMPARE(f.state().lastC64Color, 15);
        f.globals->D026col->setText("9");
        QCOMPARE(swatchColor(f.globals->shpD026c), f.form.model.palette[9]);
        QCOMPARE(f.globals->D025col->text(), QString("150"));  // kept for frame creation to read
    }

    void bitmapColoursAreScannedAfterLoadAndAfterACancelledLoad()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir folder;
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        // Red lies in row 0 and green in row 1, though green is further left. The expected order
        // blue, red, green is therefore that of first appearance when reading row by row, and the
        // unused cells are filled up with MidGrey.
        picture.setPixel(400, 0, qRgb(255, 0, 0));
        picture.setPixel(0, 1, qRgb(0, 255, 0));
        const QString path = folder.filePath("three.bmp");
        QVERIFY(picture.save(path, "BMP"));
        // Built after the scripted dialogs, so it is destroyed before them and the form cannot
        // outlive the answers it may ask for.
        Fixture f;
        dialogs.openAnswers = {path};
        f.form.LoadBitmap1Click();
        QCOMPARE(f.rows->bitmapColors, (ColourRow{Blue, Red, Green, MidGrey, MidGrey, MidGrey, MidGrey, MidGrey}));
        QCOMPARE(f.rows->shpPalette->canvas().pixel(12 + 5, 24 + 5), Red);

        f.form.designer->SetPicture(QImage(":/nothing.png"));  // an empty picture reads blank white
        f.form.LoadBitmap1Click();                              // cancelled: the current picture is scanned again
        QCOMPARE(f.rows->bitmapColors[0], 0xFFFFFFu);
        QCOMPARE(f.rows->bitmapColors[1], MidGrey);
    }

    void modeButtonAndZoomPreview()
    {
        Fixture f;
        DesignSprite& frame = f.form.model.frame(0);
        // The colours are written straight into the model, which repaints nothing by itself. They
        // have to be in place before the frame is selected, since that is when the zoom is
        // expected to show them.
        frame.pcColor1 = Blue;  // pixel (5, 5) of frame 0
        frame.c64Color1 = 6;
        frame.pcColor2 = Green;
        frame.c64Color2 = 5;
        f.select(0);
        QCOMPARE(f.zoomAt(5, 5), Blue);  // HiRes: the PC colour itself
        QCOMPARE(f.zoomAt(4, 5), White);
        // The green pixel matches rule 2, yet HiRes has one colour per frame, so only rule 1
        // counts and this pixel stays white.
        QCOMPARE(f.zoomAt(6, 5), White);
        QCOMPARE(f.tools->shpZoom->canvas().pixel(0, 0), Black);

        f.panel->bc_btnmode->click();
        QCOMPARE(frame.mode, 1);
        QCOMPARE(f.panel->bc_btnmode->text(), QString("Multi"));
        // Multi shows the C64 palette colour instead of the PC colour, and two columns share it:
        // columns 4 and 5 are pair 2, columns 6 and 7 pair 3. Column 3 belongs to pair 1, which
        // holds nothing but red and stays white.
        const PcColor c1 = f.form.model.palette[6];
        QCOMPARE(f.zoomAt(4, 5), c1);  // pair 2 holds the blue pixel: rule 1 wins over the green of pair 3
        QCOMPARE(f.zoomAt(5, 5), c1);
        QCOMPARE(f.zoomAt(6, 5), f.form.model.palette[5]);
        QCOMPARE(f.zoomAt(3, 5), White);
        f.panel->SprC64Col->setText("7");  // a new C64 colour shows at once
        QCOMPARE(f.zoomAt(4, 5), f.form.model.palette[7]);

        // With all colours on, the zoom shows the picture itself. Rules and pairs play no part
        // although the frame is still Multi, so columns 4 and 5 differ again.
        f.tools->rb_allcol->click();
        QCOMPARE(f.state().zoomAllColors, 1);
        QCOMPARE(f.zoomAt(4, 5), Red);
        QCOMPARE(f.zoomAt(5, 5), Blue);
        f.tools->rb_selcol->click();
        QCOMPARE(f.state().zoomAllColors, 0);

        f.tools->cb_ZoomOn->click();
        QCOMPARE(f.state().zoomEnabled, 0);
        QCOMPARE(f.zoomAt(5, 5), White);

        f.panel->bc_btnmode->click();
        QCOMPARE(frame.mode, 0);
        QCOMPARE(f.panel->bc_btnmode->text(), QString("HiRes"));
        // Deselecting first puts the neutral caption "mode" on the button, and a click without a
        // frame must leave it there.
        click(f.overlay, {300, 300});
        f.panel->bc_btnmode->click();  // nothing selected: nothing happens
        QCOMPARE(f.panel->bc_btnmode->text(), QString("mode"));
    }
};

// The class is declared in a .cpp file, so the code generated for Q_OBJECT has to be included
// after it; without that the test would not link.
ZORP_WINDOW_TEST_MAIN(ColourRulesWindowTest)
#include "ColourRulesWindowTest.moc"
