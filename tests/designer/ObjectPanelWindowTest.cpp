// The object panel with several objects: create, delete, the two object selectors, and a store that does not fit.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "designer/StoreOptionsPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zorp;

class ObjectPanelWindowTest : public QObject {
    Q_OBJECT

    static QStringList items(QComboBox* combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

private slots:
    void createAndDeleteObjects()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        auto* create = form.findChild<QToolButton*>("Image8");
        auto* remove = form.findChild<QToolButton*>("Image9");
        auto* number = form.findChild<QComboBox*>("obNumber");
        QVERIFY(!remove->isEnabled());
        form.model.frame(0).c64Color1 = 7;
        create->click();
        create->click();
        QCOMPARE(form.model.state.objectCount, 3);
        QCOMPARE(items(number), QStringList({"1", "2", "3"}));
        QCOMPARE(number->currentText(), QString("3"));
        QCOMPARE(form.findChild<QLineEdit*>("obName")->text(), QString("New Object 3"));
        QCOMPARE(items(form.findChild<QComboBox*>("ed_ObNumber")), QStringList({"1", "2", "3"}));
        QCOMPARE(form.model.frame(0).c64Color1, 0);  // a new object starts with fresh frames

        // "Delete object" asks first; No keeps it.
        number->setCurrentIndex(1);
        form.designer->objectPanel->obNumberChange(1);
        dialogs.confirmAnswers = {false};
        remove->click();
        QCOMPARE(form.model.state.objectCount, 3);
        QCOMPARE(dialogs.confirmTexts.last(), QString("Delete object 2 \"New Object 2\"?"));
        dialogs.confirmAnswers = {true};
        remove->click();
        QCOMPARE(form.model.state.objectCount, 2);
        QCOMPARE(form.model.current().name, std::string("New Object 3"));
        QCOMPARE(items(number), QStringList({"1", "2"}));
        QCOMPARE(number->currentText(), QString("2"));

        // The Browser's selector switches too, and keeps every object's frames.
        form.findChild<QComboBox*>("ed_ObNumber")->setCurrentText("1");
        QCOMPARE(form.model.state.currentObject, 0);
        QCOMPARE(form.model.frame(0).c64Color1, 7);
        QCOMPARE(number->currentText(), QString("1"));

        dialogs.confirmAnswers = {true};
        remove->click();
        QCOMPARE(form.model.state.objectCount, 1);
        QVERIFY(!number->isEnabled());
        QVERIFY(!remove->isEnabled());

        for (int n = 2; n <= 10; ++n)
            create->click();
        QCOMPARE(form.model.state.objectCount, 10);
        QVERIFY(!create->isEnabled());
    }

    void storeThatDoesNotFitIsRefusedWithAMessage()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.model.current().frameCount = 250;
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(form.model.current().slotCount, 250);
        form.findChild<QToolButton*>("Image8")->click();
        form.model.current().frameCount = 7;
        form.findChild<QPushButton*>("bc_btnstore")->click();
        QCOMPARE(form.model.current().slotCount, 0);
        QCOMPARE(dialogs.errors, QStringList({"Not enough free sprites in the bank: the object needs 7, 6 are free for it."}));
        QCOMPARE(form.findChild<QLabel*>("lblFreeSpr")->text(), QString("6"));
    }
};

ZORP_WINDOW_TEST_MAIN(ObjectPanelWindowTest)
#include "ObjectPanelWindowTest.moc"
