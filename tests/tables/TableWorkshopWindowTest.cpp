// The "Table Workshop" page: START/STOP, recording with the mouse, the red points.
#include "app/uMain.h"
#include "support/WindowTestMain.h"
#include "tables/TableWorkshopPage.h"
#include "widgets/ImageControl.h"

#include <QPushButton>
#include <QTabWidget>

using namespace zorp;

class TableWorkshopWindowTest : public QObject {
    Q_OBJECT
private slots:
    void pageAsItStarts()
    {
        TForm1 form;
        auto* inner = form.findChild<QTabWidget*>("PageControl3");
        QCOMPARE(inner->count(), 1);
        QCOMPARE(inner->tabText(0), QString("TabSheet9"));
        QCOMPARE(form.findChild<ImageControl*>("Image18")->size(), QSize(377, 241));
        QCOMPARE(form.findChild<ImageControl*>("img_fhp")->size(), QSize(380, 240));
        QCOMPARE(form.findChild<QPushButton*>("Button41")->text(), QString("START"));
        QCOMPARE(form.workshop->recorder.state, WorkshopState::Idle);
    }

    void recordingMarksRedPointsThatOutliveANewStart()
    {
        TForm1 form;
        TableWorkshopPage& page = *form.workshop;
        auto* image = form.findChild<ImageControl*>("Image18");
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));  // before START: nothing
        QCOMPARE(page.recorder.pointCount, 0);

        QTest::mouseClick(page.Button41, Qt::LeftButton);
        QCOMPARE(page.Button41->text(), QString("STOP"));
        QCOMPARE(image->cursor().shape(), Qt::CrossCursor);
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(20, 30));
        page.Image18MouseMove(21, 30);
        page.Image18MouseMove(40, 31);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(40, 31));
        QCOMPARE(page.recorder.pointCount, 3);
        QCOMPARE(page.recorder.state, WorkshopState::Armed);
        const QRgb red = qRgb(255, 0, 0);
        QCOMPARE(image->picture().pixel(20, 30), red);
        QCOMPARE(image->picture().pixel(40, 31), red);
        QVERIFY(image->picture().pixel(30, 30) != red);  // a gap stays a gap

        // STOP while the button is held, then release: idle
        page.Image18MouseDown(50, 50);
        QTest::mouseClick(page.Button41, Qt::LeftButton);
        page.Image18MouseUp();
        QCOMPARE(page.recorder.state, WorkshopState::Idle);
        QCOMPARE(page.Button41->text(), QString("START"));
        QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);

        QTest::mouseClick(page.Button41, Qt::LeftButton);  // START empties the store, the points stay
        QCOMPARE(page.recorder.pointCount, 0);
        QCOMPARE(image->picture().pixel(20, 30), red);
    }
};

ZORP_WINDOW_TEST_MAIN(TableWorkshopWindowTest)
#include "TableWorkshopWindowTest.moc"
