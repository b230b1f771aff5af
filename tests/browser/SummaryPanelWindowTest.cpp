// "Summary" and "Optimize" on the Browser's object panel, driven from the window.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "browser/SummaryPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace zorp;

namespace {

// Eight stored HiRes sprites in slots 0..7 in a row; the records of slots 2, 5 and 7 were stored empty.
void storeRowWithEmptySlots(TForm1& form)
{
    SpriteModel& model = form.model;
    SpriteObject& object = model.current();
    object.left = 30;
    object.top = 40;
    object.right = 30 + 8 * 24;
    object.bottom = 40 + 21;
    object.slotCount = 8;
    for (int s = 0; s < 8; ++s) {
        object.slotList[static_cast<size_t>(s)] = static_cast<uint8_t>(s);
        BankSlot& slot = model.slot(s);
        slot.dataIndex = s;
        slot.x = 24 * s;
        slot.emptyFlag = (s == 2 || s == 5 || s == 7) ? 1 : 0;
        slot.data.fill(slot.emptyFlag ? 0x00 : 0x81);
        model.bank.slotUsed[static_cast<size_t>(s)] = 1;
    }
    model.bank.freeSlots = 248;
}

QStringList memoLines(const TForm1& form)
{
    return form.browser->ob_obdesc->ob_obdesmem->toPlainText().split('\n');
}

}  // namespace

class SummaryPanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void panelIsHiddenOverTheViewAtStart()
    {
        TForm1 form;
        auto* panel = form.findChild<QFrame*>("ob_obdesc");
        QVERIFY(panel);
        QVERIFY(!panel->isVisibleTo(&form));
        QCOMPARE(panel->geometry(), QRect(24, 48, 409, 353));
        QCOMPARE(panel->parentWidget(), static_cast<QWidget*>(form.browser));
        QCOMPARE(panel->findChild<QLabel*>("Label_ObDesc")->text(), QString("Object summary"));
        QCOMPARE(panel->findChild<QPushButton*>("ob_obdescOK")->text(), QString("OK"));
        QCOMPARE(form.browser->ob_obdesc->ob_obdesmem->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void summaryShowsTheLinesAndOkHidesIt()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PageControl1->setCurrentWidget(form.browser);
        storeRowWithEmptySlots(form);
        QTest::mouseClick(form.browser->Button22, Qt::LeftButton);

        SummaryPanel* panel = form.browser->ob_obdesc;
        QVERIFY(panel->isVisible());
        QVERIFY(panel->ob_obdescOK->hasFocus());
        const QStringList lines = memoLines(form);
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines[0], QString("Object's number: 0"));
        QCOMPARE(lines[1], QString("Object's position (X,Y): (30, 40)"));
        QCOMPARE(lines[4], QString("Map -> DataBank | (X, Y) | mode "));
        QCOMPARE(lines[7], QString("2 -> 2 | (48, 0) | HiRes"));
        QCOMPARE(lines[15], QString("Number of empty: 3"));

        // Asking again clears the memo first.
        QTest::mouseClick(form.browser->Button22, Qt::LeftButton);
        QCOMPARE(memoLines(form).size(), 17);

        QTest::mouseClick(panel->ob_obdescOK, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(form.browser->ed_ObNumber->hasFocus());
        QVERIFY(dialogs.errors.isEmpty());
    }

    void optimizeRepointsEmptySpritesSilently()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        form.PageControl1->setCurrentWidget(form.browser);
        storeRowWithEmptySlots(form);
        QVERIFY(form.browser->Button20->font().strikeOut());
        QCOMPARE(form.browser->Button20->text(), QString("Optimize"));
        const QImage viewBefore = form.browser->Image3->picture().copy();

        QTest::mouseClick(form.browser->Button20, Qt::LeftButton);
        QTest::mouseClick(form.browser->Button20, Qt::LeftButton);
        for (int s = 0; s < 8; ++s)
            QCOMPARE(form.model.slot(s).dataIndex, s == 5 || s == 7 ? 2 : s);
        QCOMPARE(form.model.bank.freeSlots, 248);
        QCOMPARE(form.browser->Image3->picture(), viewBefore);
        QVERIFY(dialogs.messages.isEmpty() && dialogs.errors.isEmpty());

        QTest::mouseClick(form.browser->Button22, Qt::LeftButton);
        const QStringList lines = memoLines(form);
        QCOMPARE(lines[10], QString("5 -> 2 | (120, 0) | HiRes"));
        QCOMPARE(lines[12], QString("7 -> 2 | (168, 0) | HiRes"));
        QCOMPARE(lines[15], QString("Number of empty: 3"));
    }
};

ZORP_WINDOW_TEST_MAIN(SummaryPanelWindowTest)
#include "SummaryPanelWindowTest.moc"
