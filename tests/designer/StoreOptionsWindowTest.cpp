// "Convert Object" and the "Store Object Options" panel, and the object selector's offer to store.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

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
