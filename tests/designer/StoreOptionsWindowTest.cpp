// "Convert Object" and the "Store Object Options" panel, and the object selector's offer to store.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "widgets/ImageControl.h"
#include "designer/ObjectPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace zorp;

class StoreOptionsWindowTest : public QObject {
    Q_OBJECT

    static void givePicture(TForm1& form)
    {
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));  // PC colour 0x0000FF
        form.designer->SetPicture(picture);
        for (int i = 0; i < form.model.current().frameCount; ++i)
            form.model.frame(i).pcColor1 = 0x0000FF;
    }

private slots:
    void aStoreSaysWhatItLeftOutAndMarksItOnRequest()
    {
        TForm1 form;
        form.show();
        // Black ground, the most frequent colour; red, the frames' rule; grey under frame 2 and green under the
        // HiRes frame 5 match no rule.
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(Qt::black);
        for (int x = 2; x < 20; ++x)
            picture.setPixel(x, 3, qRgb(255, 0, 0));
        for (int x = 50; x < 53; ++x)
            picture.setPixel(x, 5, qRgb(128, 128, 128));
        picture.setPixel(50, 25, qRgb(0, 255, 0));
        picture.setPixel(51, 25, qRgb(0, 255, 0));
        form.designer->SetPicture(picture);
        for (int i = 0; i < form.model.current().frameCount; ++i)
            form.model.frame(i).pcColor1 = 0x0000FF;
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(form.status(), QString("Stored 9 sprites of object 1 in the bank, 247 left free; 5 pixels matched no colour rule in "
                                         "frames 2 and 5"));

        const QImage& overlay = form.designer->canvas->Image2->picture();
        const QRgb magenta = qRgb(255, 0, 255);
        QVERIFY(overlay.pixel(50, 5) != magenta);  // no marks until asked for
        QAction* toggle = form.findChild<QAction*>("ShowUnmatchedPixels1");
        QVERIFY(toggle->isCheckable());
        toggle->trigger();
        for (const QPoint point : {QPoint(50, 5), QPoint(51, 5), QPoint(52, 5), QPoint(50, 25), QPoint(51, 25)})
            QCOMPARE(overlay.pixel(point), magenta);
        QCOMPARE(form.designer->canvas->unmatchedMarks().size(), size_t{5});
        QVERIFY(overlay.pixel(5, 3) != magenta);

        // The next change of the work takes the marks away; a store with the toggle on brings them back.
        form.model.frame(2).x += 1;
        form.SessionChanged();
        QVERIFY(form.designer->canvas->unmatchedMarks().empty());
        QVERIFY(overlay.pixel(51, 5) != magenta);
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(overlay.pixel(51, 5), magenta);

        // With grey picked as the background the black ground is what the frames leave out.
        form.session.pictureSettings.background = {true, 0x808080};
        form.model.frame(2).x -= 1;
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QVERIFY(form.status().endsWith("; " + QString::number(9 * 504 - 18 - 3) +
                                       " pixels matched no colour rule in frames 0, 1, 2, 3, 4, 5, 6, 7 and 8"));
        toggle->trigger();
        QVERIFY(form.designer->canvas->unmatchedMarks().empty());
    }

    void panelOpensWithItsStartValuesAndFocus()
    {
        TForm1 form;
        form.show();
        auto* panel = form.findChild<QWidget*>("Panel_StoreOptions");
        QVERIFY(!panel->isVisible());
        form.findChild<QPushButton*>("Button11")->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(form.focusWidget(), form.findChild<QPushButton*>("bc_btnstore"));
        QVERIFY(form.findChild<QRadioButton*>("bc_rgstore_0")->isChecked());
        QCOMPARE(form.findChild<QRadioButton*>("bc_rgstore_3")->text(), QString("Copy arrangement, attribs, fill sprites"));
        QVERIFY(form.findChild<QCheckBox*>("bc_cbvisible")->isChecked());
        form.findChild<QPushButton*>("Button33")->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(form.focusWidget(), form.findChild<QLineEdit*>("obName"));
        QCOMPARE(form.model.current().slotCount, 0);
    }

    void storeObjectConvertsVisibleFramesWithTheChosenOption()
    {
        TForm1 form;
        form.show();
        givePicture(form);
        form.model.frame(4).layer = 1;  // hidden layer: skipped
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QRadioButton*>("bc_rgstore_3")->setChecked(true);
        form.model.frame(0).mode = 1;
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(form.model.current().slotCount, 8);
        QCOMPARE(form.findChild<QLabel*>("lblFreeSpr")->text(), QString("248"));
        QCOMPARE(form.status(), QString("Stored 8 sprites of object 1 in the bank, 248 left free"));
        QCOMPARE(form.model.slot(0).data[63], uint8_t(0xAA));  // fill, Multi
        QCOMPARE(form.model.slot(1).data[63], uint8_t(0xFF));  // fill, HiRes
        QCOMPARE(form.model.slot(1).fullFlag, uint8_t(1));
        QVERIFY(!form.findChild<QWidget*>("Panel_StoreOptions")->isVisible());
        QCOMPARE(form.focusWidget(), form.findChild<QLineEdit*>("obName"));

        form.findChild<QCheckBox*>("bc_cbvisible")->setChecked(false);
        form.findChild<QRadioButton*>("bc_rgstore_0")->setChecked(true);
        form.findChild<QPushButton*>("Button11")->click();
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(form.model.current().slotCount, 9);
        QCOMPARE(form.model.slot(1).data[0], uint8_t(0xFF));
        QCOMPARE(form.findChild<QLabel*>("lblFreeSpr")->text(), QString("247"));
    }

    void objectSelectorOffersToStoreFirst()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        givePicture(form);
        for (int i = 0; i < 9; ++i)
            form.model.frame(i).x += 10;  // rectangle corner at x 10
        QVERIFY(!form.findChild<QComboBox*>("obNumber")->isEnabled());
        form.findChild<QToolButton*>("Image8")->click();  // "Create new object": object 2 is current
        QVERIFY(form.findChild<QComboBox*>("obNumber")->isEnabled());
        form.model.frame(0).pcColor1 = 0x0000FF;
        form.model.current().frameCount = 1;

        dialogs.confirmAnswers = {true};
        form.designer->objectPanel->obNumberChange(0);
        QCOMPARE(dialogs.confirmTexts, QStringList({"Store current object?"}));
        QCOMPARE(form.model.state.currentObject, 0);
        QCOMPARE(form.model.objects[1].slotCount, 1);  // object 2 was stored before the switch
        // object 1's frames come back exactly as they were, not at their stored (relative) positions
        QCOMPARE(form.model.current().frameCount, 9);
        QCOMPARE(form.model.frame(0).x, 10);
        QCOMPARE(form.model.frame(1).x, 34);
        QCOMPARE(form.model.frame(1).pcColor1, PcColor(0x0000FF));
        QCOMPARE(form.findChild<QLabel*>("lblFreeSpr")->text(), QString("255"));

        form.designer->objectPanel->obNumberChange(0);  // the current object again: nothing
        form.designer->objectPanel->obNumberChange(5);  // beyond the objects: nothing
        QCOMPARE(dialogs.confirmTexts.size(), 1);
        dialogs.confirmAnswers = {false};
        form.designer->objectPanel->obNumberChange(1);  // No: switch without a store
        QCOMPARE(form.model.state.currentObject, 1);
        QCOMPARE(form.model.current().frameCount, 1);
        QCOMPARE(form.model.objects[0].slotCount, 0);
    }
};

ZORP_WINDOW_TEST_MAIN(StoreOptionsWindowTest)
#include "StoreOptionsWindowTest.moc"
