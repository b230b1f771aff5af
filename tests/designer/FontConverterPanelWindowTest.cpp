// The "Font Converter" panel: font dialog, the alphabet fill, and frames generated over painted glyphs.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/FontConverterPanel.h"
#include "designer/FontPlacement.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <set>

using namespace zorp;

namespace {

constexpr PcColor Red = 0x0000FF;

bool rowHolds(const QImage& image, int x, int y, int width, QRgb colour)
{
    for (int c = 0; c < width; ++c)
        if (image.valid(x + c, y) && image.pixel(x + c, y) == colour)
            return true;
    return false;
}

bool columnHolds(const QImage& image, int x, int y, QRgb colour)
{
    for (int r = 0; r < 21; ++r)
        if (image.valid(x, y + r) && image.pixel(x, y + r) == colour)
            return true;
    return false;
}

}  // namespace

class FontConverterPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startValuesFontDialogAndAlphabet()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        FontConverterPanel* panel = form.designer->fontConverter;
        QVERIFY(!panel->isVisible());
        form.findChild<QAction*>("SpriteFontGenerator1")->trigger();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->_od_chars->text(), QString("SpRiTeS"));
        QVERIFY(panel->findChild<QRadioButton*>("_od_rg_fontbig_0")->isChecked());
        QCOMPARE(panel->findChild<QRadioButton*>("_od_rg_fontal_1")->text(), QString("Move to left upper corner (0,0) "));
        QVERIFY(panel->_od_fntdelspr->isChecked());

        QFont chosen("DejaVu Serif");
        chosen.setPixelSize(20);
        dialogs.fontAnswers = {std::nullopt, chosen};
        panel->Button37->click();
        QCOMPARE(dialogs.fontCalls.size(), size_t(1));
        QCOMPARE(dialogs.fontCalls[0].family(), QString("Arial Black"));
        QCOMPARE(dialogs.fontCalls[0].pixelSize(), 27);
        QCOMPARE(panel->font.family(), QString("Arial Black"));  // cancelled: the font stays
        panel->Button37->click();
        QCOMPARE(panel->font.pixelSize(), 20);

        panel->findChild<QRadioButton*>("_od_rg_fontbig_1")->click();
        QCOMPARE(panel->_od_chars->text(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ,.!?+-/"));
        panel->findChild<QRadioButton*>("_od_rg_fontbig_0")->click();
        QCOMPARE(panel->_od_chars->text(), QString("abcdefghijklmnopqrstuvwxyz,.!?+-/"));

        panel->Button38->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.model.current().frameCount, 9);
    }

    void generatePaintsWholeGlyphsAndFramesEachInItsCorner()
    {
        TForm1 form;
        form.show();
        FontConverterPanel* panel = form.designer->fontConverter;
        form.model.state.lastPickedColor = Red;
        form.designer->SpriteFontGenerator1Click();
        panel->findChild<QRadioButton*>("_od_rg_fontal_1")->setChecked(true);
        panel->_od_chars->setText("SpRiTeSW");
        panel->Button39->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.focusWidget(), form.findChild<QLineEdit*>("obName"));
        QCOMPARE(form.model.current().frameCount, 8);  // the nine start frames were deleted
        QCOMPARE(form.model.state.selectedFrame, 7);

        const QImage& bitmap = form.designer->canvas->Image1->picture();
        std::set<QRgb> colours;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                colours.insert(bitmap.pixel(x, y));
        QCOMPARE(colours, (std::set<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0)}));

        for (int i = 0; i < 8; ++i) {
            const FramePosition cell = FontCell(i);
            const DesignSprite& frame = form.model.frame(i);
            QVERIFY(frame.x >= cell.x && frame.x < cell.x + 24);
            QVERIFY(frame.y >= cell.y && frame.y < cell.y + 21);
            QVERIFY2(rowHolds(bitmap, frame.x, frame.y, 24, qRgb(255, 0, 0)), qPrintable(QString::number(i)));
            QVERIFY2(columnHolds(bitmap, frame.x, frame.y, qRgb(255, 0, 0)), qPrintable(QString::number(i)));
            QCOMPARE(frame.pcColor1, Red);
        }
        QCOMPARE(FontCell(7).y, 75);
    }

    void spacesTakeTheMarginsBeforeThemAndOneFrameIsKept()
    {
        TForm1 form;
        FontConverterPanel* panel = form.designer->fontConverter;
        form.model.current().frameCount = 1;
        panel->_od_chars->setText("H  ");
        panel->Button39->click();
        QCOMPARE(form.model.current().frameCount, 4);  // the one frame stays, the new ones follow it
        QCOMPARE(form.model.frame(0).x, 0);
        const FramePosition letter = FontCell(0);
        const int dx = form.model.frame(1).x - letter.x;
        const int dy = form.model.frame(1).y - letter.y;
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(form.model.frame(1 + i).x - FontCell(i).x, dx);
            QCOMPARE(form.model.frame(1 + i).y - FontCell(i).y, dy);
        }
    }
};

ZORP_WINDOW_TEST_MAIN(FontConverterPanelWindowTest)
#include "FontConverterPanelWindowTest.moc"
