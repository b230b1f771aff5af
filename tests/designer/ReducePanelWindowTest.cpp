// The Reduce panel moved by its title, off the canvas it previews: kept whole on the page and in its new place
// for the rest of the run.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ReducePanel.h"
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace zorp;
using namespace zorp::test;

class ReducePanelWindowTest : public QObject {
    Q_OBJECT

    // Drags the title by `by` from a point on it.
    static void dragTitle(ReducePanel* panel, QPoint by)
    {
        auto* title = panel->findChild<QLabel*>("Label_ReduceTitle");
        const QPoint from(20, 8);
        press(title, from);
        moveHeld(title, from + by);
        release(title, from + by);
    }

private slots:
    void theTitleMovesThePanelWhichKeepsItsPlace()
    {
        TForm1 form;
        form.show();
        DesignerPage& page = *form.designer;
        QImage picture(450, 450, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        page.SetPicture(picture);
        ReducePanel* panel = page.reducePanel;
        const QPoint start = page.canvasPanel->pos() + QPoint(206, 246);  // over the canvas's lower right

        form.findChild<QAction*>("ReducePicture1")->trigger();
        QCOMPARE(panel->pos(), start);
        dragTitle(panel, {-480, -100});
        QCOMPARE(panel->pos(), start + QPoint(-480, -100));
        QVERIFY(panel->rp_previewImage->isVisible());  // still previewing, now beside the canvas
        QVERIFY(!panel->geometry().intersects(page.canvasPanel->geometry()));

        panel->rp_cancel->click();
        form.findChild<QAction*>("ReducePicture1")->trigger();
        QCOMPARE(panel->pos(), start + QPoint(-480, -100));  // reopened where it was left

        dragTitle(panel, {-5000, 5000});  // never beyond the page's edges
        QCOMPARE(panel->x(), 0);
        QCOMPARE(panel->y() + panel->height(), page.height());
        dragTitle(panel, {5000, -5000});
        QCOMPARE(panel->x() + panel->width(), page.width());
        QCOMPARE(panel->y(), 0);

        const QPoint placed = panel->pos();
        press(panel->rp_reduce, {5, 5});  // presses elsewhere on the panel do not move it
        moveHeld(panel->rp_reduce, {-100, 40});
        release(panel->rp_reduce, {-100, 40});
        QCOMPARE(panel->pos(), placed);
    }

    void aRunThatDoesNotMoveItOpensItInItsPlace()
    {
        TForm1 form;
        form.show();
        form.findChild<QAction*>("ReducePicture1")->trigger();
        QCOMPARE(form.designer->reducePanel->pos(), form.designer->canvasPanel->pos() + QPoint(206, 246));
    }
};

ZORP_WINDOW_TEST_MAIN(ReducePanelWindowTest)
#include "ReducePanelWindowTest.moc"
