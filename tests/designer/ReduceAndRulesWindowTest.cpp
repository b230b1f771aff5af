// Reducing a shaded picture, picking rules automatically and the palette popup, driven through the window.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "designer/BatchColorsPanel.h"
#include "designer/ColourRows.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "designer/PictureReduction.h"
#include "designer/ReducePanel.h"
#include "model/Unmatched.h"
#include "designer/SpritePanel.h"
#include "model/C64Palettes.h"
#include "support/ShadedPicture.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"
#include "widgets/PalettePopup.h"
#include "widgets/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <set>

using namespace zorp;

namespace {

QImage shadedImage()
{
    const std::vector<uint32_t> pixels = test::shadedPicture(450, 450);
    QImage image(450, 450, QImage::Format_RGB32);
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 450; ++x)
            image.setPixel(x, y, pixels[static_cast<size_t>(y * 450 + x)]);
    return image;
}

std::set<PcColor> coloursOf(const QImage& image)
{
    std::set<PcColor> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(pcFromArgb(image.pixel(x, y)));
    return colours;
}

// What the user sees of a C64 colour box and what it set, after typing or choosing.
struct Observed {
    QString text;
    unsigned swatch;
    DesignSprite frame;
    int lastC64;
    int batchMode;
    bool operator==(const Observed& other) const
    {
        return text == other.text && swatch == other.swatch && frame.c64Color1 == other.frame.c64Color1 &&
               frame.c64Color2 == other.frame.c64Color2 && frame.c64Color3 == other.frame.c64Color3 &&
               lastC64 == other.lastC64 && batchMode == other.batchMode;
    }
};

}  // namespace

class ReduceAndRulesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void reducePreviewsThenReplacesThePicture()
    {
        TForm1 form;
        form.show();
        DesignerPage& page = *form.designer;
        page.SetPicture(shadedImage());
        page.BitmapChanged();
        const QImage before = page.canvas->Image1->picture().copy();
        QVERIFY(coloursOf(before).size() > 60);

        form.findChild<QAction*>("ReducePicture1")->trigger();
        ReducePanel* panel = page.reducePanel;
        QVERIFY(panel->isVisible());
        QVERIFY(panel->rp_previewImage->isVisible());
        panel->rp_palette->setCurrentIndex(1);  // Pepto
        panel->rp_dither->setCurrentIndex(4);   // Floyd-Steinberg
        panel->rp_strength->setValue(80);
        QCOMPARE(panel->rp_strengthValue->text(), QString("80 %"));
        // The preview shows the reduction; the picture itself is untouched until "Reduce".
        QCOMPARE(page.canvas->Image1->picture(), before);
        const QImage preview = panel->rp_previewImage->picture().copy();
        for (PcColor colour : coloursOf(preview))
            QCOMPARE(exactC64Colour(colour) >= 0, true);
        panel->rp_preview->setChecked(false);
        QVERIFY(panel->rp_previewImage->isHidden());
        panel->rp_preview->setChecked(true);

        panel->rp_reduce->click();
        QVERIFY(panel->isHidden());
        QVERIFY(panel->rp_previewImage->isHidden());
        const QImage after = page.canvas->Image1->picture();
        QCOMPARE(after, preview);
        const C64PaletteTable& pepto = paletteColours(PaletteChoice::Pepto);
        for (PcColor colour : coloursOf(after))
            QVERIFY(std::find(pepto.begin(), pepto.end(), colour) != pepto.end());
        // The "Bitmap colors" row was scanned again: it now holds Pepto colours only.
        for (PcColor colour : page.globals->rows->bitmapColors)
            QVERIFY(colour == 0x808080 || std::find(pepto.begin(), pepto.end(), colour) != pepto.end());
        QCOMPARE(page.globals->rows->bitmapColors[0], pcFromArgb(after.pixel(0, 0)));

        // The preview goes with the panel however it is hidden, as when the whole work is shown anew.
        form.findChild<QAction*>("ReducePicture1")->trigger();
        QVERIFY(panel->rp_previewImage->isVisible());
        page.ShowSession();
        QVERIFY(panel->isHidden());
        QVERIFY(panel->rp_previewImage->isHidden());

        // Cancel leaves the picture as it is.
        form.findChild<QAction*>("ReducePicture1")->trigger();
        panel->rp_palette->setCurrentIndex(2);
        panel->rp_cancel->click();
        QVERIFY(panel->isHidden());
        QCOMPARE(page.canvas->Image1->picture(), after);
    }

    void pickColorsAutomaticallyFromTheMenu()
    {
        TForm1 form;
        form.show();
        DesignerPage& page = *form.designer;
        page.SetPicture(shadedImage());
        page.BitmapChanged();
        page.ReplacePicture(ReducedPicture(form.session.picture, ReduceOptions{}));
        // Frame 0 over a ball, frames 1 and 2 Multi over two others.
        const int positions[3][2] = {{20, 65}, {76, 65}, {132, 65}};
        for (int i = 0; i < 3; ++i) {
            form.model.frame(i).x = positions[i][0];
            form.model.frame(i).y = positions[i][1];
        }
        form.model.frame(1).mode = 1;
        form.model.frame(2).mode = 1;
        form.model.state.selectedFrame = 0;
        form.findChild<QAction*>("PickcolorsSelected1")->trigger();
        const DesignSprite& hires = form.model.frame(0);
        QCOMPARE(hires.c64Color1, exactC64Colour(hires.pcColor1));
        QVERIFY(hires.c64Color1 >= 0);
        // A shaded ball has more colours than HiRes shows: the status says how many pixels its rule leaves out.
        QCOMPARE(form.status(),
                 QStringLiteral("Picked colors: sprite 0 => %1; more colors than the mode shows in sprite 0 (%2 pixels left out)")
                     .arg(hires.c64Color1)
                     .arg(UnmatchedInFrame(hires, form.session.picture.view(), MostFrequentColour(form.session.picture.view()))));
        QCOMPARE(page.spritePanel->SprC64Col->text(), QString::number(hires.c64Color1));
        QCOMPARE(form.model.frame(1).pcColor1, 0u);  // only the selected frame

        form.findChild<QAction*>("PickcolorsAll1")->trigger();
        const DesignSprite& a = form.model.frame(1);
        const DesignSprite& b = form.model.frame(2);
        QCOMPARE(a.pcColor2, b.pcColor2);
        QCOMPARE(a.pcColor3, b.pcColor3);
        QCOMPARE(a.c64Color2, exactC64Colour(a.pcColor2));
        // The shared pair becomes the $D025/$D026 default of new frames: $D025 shows pair %01 (rule 3), $D026 %11.
        QCOMPARE(page.globals->d026PcColor(), a.pcColor2);
        QCOMPARE(page.globals->d025PcColor(), a.pcColor3);
        QCOMPARE(page.globals->d026Text(), QString::number(a.c64Color2));
        QCOMPARE(page.globals->d025Text(), QString::number(a.c64Color3));
        QVERIFY(form.status().contains(QStringLiteral("$D025 => %1, $D026 => %2").arg(a.c64Color3).arg(a.c64Color2)));
        // The rules stay editable as before.
        page.spritePanel->SprC64Col->selectAll();
        QTest::keyClicks(page.spritePanel->SprC64Col, "9");
        QCOMPARE(form.model.frame(0).c64Color1, 9);
    }

    void paletteChoiceActsAsTyping()
    {
        // For every C64 colour box: typing the number and choosing it in the popup give the same text, swatch,
        // frame values, last used colour and batch mode.
        struct Box {
            const char* swatch;
            const char* box;
        };
        const Box boxes[] = {{"shpC64Color", "SprC64Col"},   {"shpC64Color2", "SprC64Col2"}, {"shpC64Color3", "SprC64Col3"},
                             {"shpD025c", "D025col"},        {"shpD026c", "D026col"},        {"shp_scc64", "sc_C64"},
                             {"shp_scc642", "sc_C642"},      {"shp_scc643", "sc_C643"},      {"shp_ecol", "ob_ecol"},
                             {"shp_bkcol", "ed_bkcol"}};
        for (const Box& entry : boxes) {
            for (int number : {12, 3}) {
                Observed seen[2];
                for (int way = 0; way < 2; ++way) {
                    TForm1 form;
                    form.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&form));
                    form.model.state.selectedFrame = 2;
                    form.designer->ShowSpriteInfo();
                    form.designer->Copycolorstoothersprites1Click();  // the batch panel's boxes
                    auto* swatch = form.findChild<QFrame*>(entry.swatch);
                    QVERIFY2(swatch, entry.swatch);
                    QLineEdit* box = form.findChild<QLineEdit*>(entry.box);
                    if (!box)
                        box = form.findChild<QComboBox*>(entry.box)->lineEdit();
                    QVERIFY2(box, entry.box);
                    if (way == 0) {
                        box->setFocus();
                        box->selectAll();
                        QTest::keyClicks(box, QString::number(number));
                    } else {
                        QTest::mouseClick(swatch, Qt::LeftButton);
                        auto* popup = swatch->findChild<PalettePopup*>("PalettePopup");
                        QVERIFY(popup && popup->isVisible());
                        QCOMPARE(popup->colourButton(number)->text(), QString::number(number));
                        QTest::mouseClick(popup->colourButton(number), Qt::LeftButton);
                        QVERIFY(popup->isHidden());
                    }
                    seen[way] = Observed{box->text(), swatchColor(swatch), form.model.frame(2),
                                         form.model.state.lastC64Color,
                                         form.designer->batchColors->sc_cbmode->currentIndex()};
                }
                QVERIFY2(seen[0] == seen[1], entry.box);
                QCOMPARE(seen[1].text, QString::number(number));
                QCOMPARE(seen[1].swatch, makeC64Palette()[static_cast<size_t>(number)]);
            }
        }
    }
};

ZORP_WINDOW_TEST_MAIN(ReduceAndRulesWindowTest)
#include "ReduceAndRulesWindowTest.moc"
