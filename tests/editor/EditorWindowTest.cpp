// The "Objects Editor" page with a stored object: the zoom view, the stroke, the list, the object view and its frame.
#include "app/uMain.h"
#include "designer/DesignerPage.h"
#include "designer/StoreOptionsPanel.h"
#include "editor/AreaFrame.h"
#include "editor/EditorPage.h"
#include "editor/ObjectViewSheet.h"
#include "editor/ZoomSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"
#include "widgets/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zorp;

class EditorWindowTest : public QObject {
    Q_OBJECT

    // Frames 0..8 of the start-up block stored over a picture whose red pixels are rule colour 1 (HiRes, C64 colour 2);
    // frame 4 becomes Multi. The editor page is then shown.
    static void storeAndOpen(TForm1& form)
    {
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 72; ++x)
                if ((x / 2 + y) % 3 == 0)
                    picture.setPixel(x, y, qRgb(255, 0, 0));
        form.designer->SetPicture(picture);
        for (int i = 0; i < 9; ++i) {
            form.model.frame(i).pcColor1 = 0x0000FF;
            form.model.frame(i).c64Color1 = 2;
        }
        form.model.frame(4).mode = 1;
        form.model.frame(4).c64Color2 = 7;
        form.model.frame(4).c64Color3 = 14;
        form.designer->storePanel->Store();
        form.PageControl1->setCurrentIndex(2);
    }

    static void saveShot(QWidget* widget, const char* name)
    {
        const QString folder = qEnvironmentVariable("ZORP_SHOT_DIR");
        if (!folder.isEmpty())
            widget->grab().save(folder + "/" + name);
    }

private slots:
    void sheetsStartWithTheirDefaults()
    {
        TForm1 form;
        auto* inner = form.findChild<QTabWidget*>("PageControl2");
        QCOMPARE(inner->tabText(0), QString("ZOOM Editor"));
        QCOMPARE(inner->tabText(1), QString("Object view"));
        QCOMPARE(inner->tabText(2), QString("Sprite Editor"));
        QCOMPARE(form.findChild<QLabel*>("Label_SpriteEditor")->text(), QString("Under construction"));
        auto* zoom = form.findChild<QSlider*>("TrackBar1");
        QCOMPARE(zoom->minimum(), 4);
        QCOMPARE(zoom->maximum(), 20);
        QCOMPARE(zoom->value(), 8);
        const QList<std::pair<const char*, bool>> boxes = {{"oe_cbmt00", true},     {"oe_cbxgrid", true},
                                                           {"oe_cbshowpic", false}, {"oe_cbxgndgrid", false},
                                                           {"oe_cbxgndspr", false}, {"oe_cbFullRep", true},
                                                           {"oe_cbxshowreg", true}};
        for (const auto& [name, checked] : boxes)
            QVERIFY2(form.findChild<QCheckBox*>(name)->isChecked() == checked, name);
        QCOMPARE(form.findChild<QComboBox*>("oe_bkgcol")->currentText(), QString("1"));
        QCOMPARE(form.findChild<QComboBox*>("oe_bkgcol2")->currentText(), QString("15"));
        QCOMPARE(form.findChild<QComboBox*>("oe_bkgcol2")->count(), 16);
        QCOMPARE(form.findChild<QLabel*>("lblEdMode")->text(), QString("Mode:"));
        QVERIFY(form.findChild<QRadioButton*>("ed_rgDrawMode_0")->isChecked());
        QCOMPARE(form.findChild<QRadioButton*>("ed_rgDrawMode_2")->text(), QString("Clear"));
        QCOMPARE(form.findChild<QWidget*>("oe_selpanel")->geometry(), QRect(8, 8, 65, 65));
        QCOMPARE(form.findChild<AreaFrame*>("oe_selpanel")->outlineColor(), PcColor(0x0000FF));
        QCOMPARE(form.editor->state.pulseColors[6], PcColor(0x303030));
        QVERIFY(form.findChild<ImageControl*>("oe_picture")->isHidden());

        // Nothing stored: an empty list and a view of the background colour only.
        form.PageControl1->setCurrentIndex(2);
        QCOMPARE(form.editor->zoomSheet->oe_lbxcurspr->count(), 0);
        QCOMPARE(form.editor->zoomSheet->oe_zoom->picture().pixel(100, 100), argbFromPc(form.model.palette[1]));
        QCOMPARE(form.editor->zoomSheet->TrackBar2->maximum(), 0);
    }

    void showingThePageDrawsPickersListAndViews()
    {
        TForm1 form;
        form.show();
        storeAndOpen(form);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        QCOMPARE(sheet.ed_colpalH->picture().pixel(5 + 16 * 2, 5), argbFromPc(form.model.palette[2]));
        QCOMPARE(sheet.oe_lbxcurspr->count(), 9);
        // Front to back: the first stored frame is drawn last.
        QCOMPARE(sheet.oe_lbxcurspr->item(0)->text(), QString("Sprite #0 [H]"));
        QCOMPARE(sheet.oe_lbxcurspr->item(4)->text(), QString("Sprite #4 [M]"));
        QCOMPARE(sheet.oe_lbxcurspr->item(8)->checkState(), Qt::Checked);
        QCOMPARE(sheet.TrackBar2->maximum(), 72);
        QCOMPARE(sheet.TrackBar3->maximum(), 63);
        QCOMPARE(sheet.ed_lboffxy->text(), QString("offX: 0, offY: 0"));
        // Pixel (0, 0) of frame 0 is red: colour 2 in cell (0, 0), a gap at its right.
        const QImage& zoom = sheet.oe_zoom->picture();
        QCOMPARE(zoom.pixel(0, 0), argbFromPc(form.model.palette[2]));
        QCOMPARE(zoom.pixel(7, 0), argbFromPc(form.model.palette[1]));
        QCOMPARE(form.editor->objectViewSheet->oe_bmp->picture().pixel(0, 0), argbFromPc(form.model.palette[2]));
        QCOMPARE(form.findChild<QWidget*>("oe_selpanel")->geometry(), QRect(0, 0, 55, 54));

        sheet.oe_lbxcursprClick(sheet.oe_lbxcurspr->item(4));
        QCOMPARE(sheet.oe_lmode->text(), QString("Multicolor"));
        QCOMPARE(swatchColor(sheet.oe_shpcol2), form.model.palette[7]);
        QVERIFY(sheet.oe_shpcol3->isVisible());
        sheet.oe_lbxcursprClick(sheet.oe_lbxcurspr->item(0));
        QCOMPARE(sheet.oe_lmode->text(), QString("HighRes"));
        QVERIFY(!sheet.oe_shpcol3->isVisible());
        saveShot(form.editor, "zoom-editor.png");
    }

    void aPenThatFitsNoSpriteSaysWhatThePixelTakes()
    {
        TForm1 form;
        form.show();
        storeAndOpen(form);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        auto cellOf = [](int colour) { return QPoint(5 + 16 * (colour % 4), 5 + 16 * (colour / 4)); };
        auto marked = [&](ImageControl* grid, int colour) {
            const QPoint cell = cellOf(colour);
            return grid->picture().pixel(cell + QPoint(7, 7)) == qRgb(255, 255, 255) &&
                   grid->picture().pixel(cell + QPoint(5, 5)) == qRgb(0, 0, 0);
        };
        QTest::mousePress(sheet.ed_colpalH, Qt::LeftButton, {}, cellOf(7) + QPoint(3, 3));  // yellow, HiRes
        QCOMPARE(form.editor->state.penColor, 7);

        // Over frame 0 (HiRes, colour 2): the pen fits nothing; the HiRes palette marks 2.
        QTest::mouseMove(sheet.oe_zoom, QPoint(1 * 8 + 3, 1 * 8 + 3));
        QCOMPARE(form.status(), QString("No sprite here has colour 7 (yellow): this pixel takes 2"));
        QVERIFY(marked(sheet.ed_colpalH, 2));
        QVERIFY(!marked(sheet.ed_colpalH, 7));
        QVERIFY(!marked(sheet.ed_colpalM, 2));
        const SpriteData before = form.model.bank.spriteOf(0);
        QTest::mousePress(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(1 * 8 + 3, 1 * 8 + 3));
        QTest::mouseRelease(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(1 * 8 + 3, 1 * 8 + 3));
        QVERIFY(form.model.bank.spriteOf(0) == before);  // the painting rules are as they were

        // Over the Multi frame 4 (2, 7, 14): yellow is its colour, but for the Multicolor pen.
        QTest::mouseMove(sheet.oe_zoom, QPoint(25 * 8 + 3, 22 * 8 + 3));
        QCOMPARE(form.status(),
                 QString("No HiRes sprite here has colour 7 (yellow): this pixel takes 2, 7, 14 with the Multicolor pen"));
        for (int colour : {2, 7, 14})
            QVERIFY(marked(sheet.ed_colpalM, colour));
        QVERIFY(!marked(sheet.ed_colpalH, 2));
        saveShot(&form, "pen-hint.png");

        // A pen that paints here takes the hint away.
        QTest::mousePress(sheet.ed_colpalM, Qt::LeftButton, {}, cellOf(14) + QPoint(3, 3));
        QTest::mouseMove(sheet.oe_zoom, QPoint(25 * 8 + 4, 22 * 8 + 3));
        QCOMPARE(form.status(), QString());
    }

    void strokePaintsWithTheRedMarkerAndEnds()
    {
        TForm1 form;
        form.show();
        storeAndOpen(form);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        QTest::mousePress(sheet.ed_colpalH, Qt::LeftButton, {}, QPoint(5 + 16 * 2 + 3, 8));  // colour 2
        QCOMPARE(form.editor->state.penColor, 2);
        QCOMPARE(sheet.lblEdMode->text(), QString("Mode: HiRes"));
        QCOMPARE(swatchColor(sheet.shp_edc64col), form.model.palette[2]);

        // Row 1 of frame 0: pixels 0 and 1 are white in the picture, so unset.
        auto pixelSet = [&](int px) { return (form.model.bank.spriteOf(0)[3] >> (7 - px)) & 1; };
        QCOMPARE(pixelSet(1), 0);
        QTest::mousePress(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(1 * 8 + 3, 1 * 8 + 3));
        QCOMPARE(pixelSet(1), 1);
        QCOMPARE(form.editor->state.drawingStroke, 1);
        QTest::mouseMove(sheet.oe_zoom, QPoint(0 * 8 + 3, 1 * 8 + 3));
        QCOMPARE(pixelSet(0), 1);
        QWidget* marker = sheet.oe_marker;
        QVERIFY(marker->isVisible());
        QCOMPARE(marker->size(), QSize(8, 8));
        QCOMPARE(marker->pos(), sheet.oe_zoom->mapTo(&sheet, QPoint(0, 8)));
        QCOMPARE(marker->grab().toImage().pixel(4, 4), qRgb(255, 0, 0));
        QCOMPARE(sheet.ed_lbposxy->text(), QString("X,Y ( 0, 1 )"));
        QVERIFY(sheet.Memo2->toPlainText().startsWith("Sprite #0 (0, 1)"));
        QCOMPARE(sheet.oe_zoom->picture().pixel(3, 11), argbFromPc(form.model.palette[2]));
        saveShot(&form, "stroke.png");
        QTest::mouseRelease(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(3, 11));
        QVERIFY(!marker->isVisible());
        QCOMPARE(form.editor->state.drawingStroke, 0);

        QTest::mousePress(sheet.ed_colpalM, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(form.editor->state.penColor, NoPenColor);
        QCOMPARE(sheet.lblEdMode->text(), QString("Mode: Multicolor"));
    }

    void listBoxesLockAndHideSprites()
    {
        TForm1 form;
        form.show();
        storeAndOpen(form);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        QListWidgetItem* first = sheet.oe_lbxcurspr->item(0);  // slot 0
        first->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(form.model.spriteEditState[0], SpriteEditState::Locked);
        QCOMPARE(sheet.oe_lbxcurspr->item(0)->checkState(), Qt::PartiallyChecked);
        sheet.oe_lbxcurspr->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(form.model.spriteEditState[0], SpriteEditState::Hidden);
        QCOMPARE(sheet.oe_lbxcurspr->count(), 9);  // a Hidden sprite stays listed
        QCOMPARE(sheet.oe_zoom->picture().pixel(0, 0), argbFromPc(form.model.palette[1]));

        sheet.oe_cbFullRep->setChecked(false);
        sheet.oe_btnshow->click();
        QCOMPARE(sheet.oe_zoom->picture().pixel(0, 0), argbFromPc(form.model.palette[1]));
        QCOMPARE(form.editor->objectViewSheet->oe_bmp->picture().pixel(0, 0), argbFromPc(form.model.palette[1]));
        form.designer->storePanel->Store();
        QCOMPARE(form.model.spriteEditState[0], SpriteEditState::Editable);  // a store resets the states
    }

    void moveObjectToOriginAndZoomLevel()
    {
        TForm1 form;
        form.show();
        for (int i = 0; i < 9; ++i)
            form.model.frame(i).x += 30;
        storeAndOpen(form);
        ZoomSheet& sheet = *form.editor->zoomSheet;
        sheet.oe_cbmt00->setChecked(false);
        QCOMPARE(form.editor->state.viewOffsetX, 30);
        QCOMPARE(sheet.TrackBar2->maximum(), 102);
        sheet.TrackBar1->setValue(20);
        QCOMPARE(form.findChild<QWidget*>("oe_selpanel")->size(), QSize(22, 21));
    }

    void draggingTheFrameChoosesTheArea()
    {
        TForm1 form;
        form.show();
        storeAndOpen(form);
        form.editor->PageControl2->setCurrentIndex(1);
        ObjectViewSheet& view = *form.editor->objectViewSheet;
        ZoomSheet& sheet = *form.editor->zoomSheet;
        struct Drag { int dx, dy, x, y; };
        const QList<Drag> drags = {{20, 10, 20, 10}, {-50, -50, 0, 0}, {500, 500, 72, 63}};
        for (const Drag& drag : drags) {
            const QPoint grab(10, 10);
            QTest::mousePress(view.oe_selpanel, Qt::LeftButton, {}, grab);
            QTest::mouseMove(view.oe_selpanel, grab + QPoint(drag.dx, drag.dy));
            QTest::mouseRelease(view.oe_selpanel, Qt::LeftButton, {}, grab);
            QCOMPARE(sheet.TrackBar2->value(), drag.x);
            QCOMPARE(sheet.TrackBar3->value(), drag.y);
            QCOMPARE(view.oe_selpanel->pos(), QPoint(drag.x, drag.y));
        }
        saveShot(form.editor, "object-view.png");
    }

    void markAreaPulseAndBackgroundPicture()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        storeAndOpen(form);
        ObjectViewSheet& view = *form.editor->objectViewSheet;
        view.Timer2Timer();
        QCOMPARE(view.oe_selpanel->outlineColor(), PcColor(0xF0F0F0));
        view.oe_cbxshowreg->setChecked(false);
        QVERIFY(view.oe_selpanel->isHidden());
        view.Timer2Timer();
        QCOMPARE(view.oe_selpanel->outlineColor(), PcColor(0xF0F0F0));  // hidden, it keeps its colour

        view.Button32->click();  // cancelled
        QCOMPARE(dialogs.openCalls.size(), size_t(1));
        QVERIFY(form.editor->zoomSheet->oe_cbshowpic->isChecked());
        QVERIFY(!view.oe_picture->isHidden());
        form.editor->zoomSheet->oe_cbshowpic->setChecked(false);
        QVERIFY(view.oe_picture->isHidden());
    }
    // The picture shows wherever the object view has the colour it was filled with, also when "Background" was
    // changed since (that redraws the zoom view only). A sprite pixel stays opaque.
    void backgroundPictureShowsThroughTheViewsOwnBackground()
    {
        QTemporaryDir folder;
        QImage green(450, 450, QImage::Format_RGB32);
        green.fill(qRgb(0, 160, 0));
        const QString file = folder.filePath("back.bmp");
        QVERIFY(green.save(file, "BMP"));
        for (const int laterBackground : {1, 5}) {
            ScriptedDialogs dialogs;
            dialogs.openAnswers.push_back(file);
            TForm1 form;
            form.show();
            storeAndOpen(form);
            ObjectViewSheet& view = *form.editor->objectViewSheet;
            form.editor->PageControl2->setCurrentWidget(&view);
            form.editor->zoomSheet->oe_bkgcol->setCurrentText(QString::number(laterBackground));
            view.Button32->click();
            QVERIFY(form.editor->zoomSheet->oe_cbshowpic->isChecked());
            const QImage shown = view.grab().toImage();
            QVERIFY2(shown.pixel(300, 300) == qRgb(0, 160, 0), qPrintable(QString::number(laterBackground)));
            QPoint spritePixel(-1, -1);
            for (int y = 56; y < 63 && spritePixel.x() < 0; ++y)  // below the area frame
                for (int x = 0; x < 72 && spritePixel.x() < 0; ++x)
                    if (view.oe_bmp->picture().pixel(x, y) == argbFromPc(form.model.palette[2]))
                        spritePixel = QPoint(x, y);
            QVERIFY(spritePixel.x() >= 0);
            QCOMPARE(shown.pixel(spritePixel), argbFromPc(form.model.palette[2]));
        }
    }
};

ZORP_WINDOW_TEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
