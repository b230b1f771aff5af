// The designer canvas zoomed and scrolled: the tools work in picture pixels at every zoom and scroll position,
// zooming keeps the pixel under the pointer, and the wheel, the keys, the zoom box and panning move the view.
#include "app/uMain.h"
#include "designer/CanvasMouse.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/SpritePanel.h"
#include "support/WindowTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace zorp {
// How a failed comparison shows a view.
char* toString(const CanvasView& view)
{
    return QTest::toString(QStringLiteral("%1x at %2, %3").arg(view.zoom).arg(view.scrollX).arg(view.scrollY));
}
}  // namespace zorp

using namespace zorp;
using namespace zorp::test;

namespace {

// Every pixel of the picture has a colour of its own.
QImage numberedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)));
    return picture;
}

// A wheel event made up goes to the view itself: Qt passes only the real ones on to the parents.
void turnWheel(QWidget* widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class CanvasZoomWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        TForm1 form;
        DesignerCanvas* canvas;
        ImageControl* overlay;
        QImage picture = numberedPicture(1000, 900);
        std::vector<QPoint> putBack;
        Fixture()
        {
            form.show();
            canvas = form.designer->canvas;
            overlay = canvas->Image2;
            canvas->setCursorPos = [this](QPoint at) { putBack.push_back(at); };
            form.designer->SetPicture(picture);
        }
        DesignSprite& frame(int i) { return form.model.frame(i); }
        PcColor pictureAt(int x, int y) const { return pcFromArgb(picture.pixel(x, y)); }
    };

private slots:
    // The same pointer gestures over the same picture pixels, at 1x, 3x and 8x, scrolled to (560, 460) of a
    // 1000 x 900 picture: every tool lands on the same picture pixels.
    void toolsWorkInPicturePixelsAtEveryZoomAndScroll()
    {
        for (int zoom : {1, 3, 8}) {
            qDebug() << zoom << "x";
            Fixture f;
            f.canvas->setZoom(zoom);
            f.canvas->scrollTo(560 * zoom, 460 * zoom);
            QCOMPARE(f.canvas->view(), (CanvasView{zoom, 560 * zoom, 460 * zoom}));
            // the middle of picture pixel (x, y) in the view, worked out here rather than by the canvas
            const auto at = [&](int x, int y) { return QPoint((x - 560) * zoom + zoom / 2, (y - 460) * zoom + zoom / 2); };
            const auto viewOf = [&](int x, int y) { return QPoint((x - 560) * zoom, (y - 460) * zoom); };
            CanvasInteraction& state = f.form.designer->interaction;

            // a drag with its marker, of the whole zoomed frame
            f.frame(8).x = 565;
            f.frame(8).y = 465;
            f.form.designer->ShowSprites();
            press(f.overlay, at(570, 470));
            QCOMPARE(f.form.model.state.selectedFrame, 8);
            QCOMPARE(state.dragging, 1);
            QCOMPARE(f.form.dragMarker->size(), QSize(24 * zoom, 21 * zoom));
            moveHeld(f.overlay, at(590, 490));
            QCOMPARE(QPoint(f.frame(8).x, f.frame(8).y), QPoint(585, 485));
            QCOMPARE(f.form.dragMarker->pos(), f.overlay->mapTo(&f.form, viewOf(585, 485)));
            QCOMPARE(state.savedCursorPos.x, f.overlay->mapToGlobal(at(590, 490)).x());
            release(f.overlay, at(590, 490));
            QCOMPARE(QPoint(f.frame(8).x, f.frame(8).y), QPoint(585, 485));
            QCOMPARE(f.overlay->canvas().pixel(viewOf(597, 485).x(), viewOf(597, 485).y()), OutlineRed);
            QCOMPARE(f.form.findChild<QLabel*>("lblCursorX")->text(), QString("590"));
            QCOMPARE(f.form.findChild<QLabel*>("lblCursorY")->text(), QString("490"));

            // the eyedropper picks the picture pixel under the pointer
            state.canvasMode = CanvasMode::PickColor;
            click(f.overlay, at(577, 488));
            QCOMPARE(f.form.model.state.lastPickedColor, f.pictureAt(577, 488));
            state.canvasMode = CanvasMode::Normal;

            // the cover region's rubber band, drawn over its zoomed area
            QFrame* band = f.canvas->bvl_select;
            state.canvasMode = CanvasMode::CoverArmed;
            press(f.overlay, at(600, 500));
            moveHeld(f.overlay, at(562, 462));
            QCOMPARE(band->geometry(), QRect(viewOf(562, 462), QSize(38 * zoom, 38 * zoom)));
            release(f.overlay, at(562, 462));
            QCOMPARE(state.canvasMode, CanvasMode::Normal);
            QCOMPARE(state.selectionRect.x1, 562);
            QCOMPARE(state.selectionRect.y1, 462);
            QCOMPARE(state.selectionRect.x2, 600);
            QCOMPARE(state.selectionRect.y2, 500);

            // a selection rectangle round frame 8 multi-selects it
            f.frame(8).x = 585;  // where the drag left it, the cover's frames aside
            state.canvasMode = CanvasMode::SelectArmed;
            press(f.overlay, at(580, 480));
            moveHeld(f.overlay, at(612, 512));
            release(f.overlay, at(612, 512));
            QCOMPARE(f.form.model.multiSelected[8], 1);
        }
    }

    // Held past the view's bottom edge, a drag scrolls the view and the frame goes on following the pointer.
    void aDragPastTheEdgeScrollsTheView()
    {
        Fixture f;
        f.canvas->setZoom(3);
        f.canvas->scrollTo(0, 0);
        press(f.overlay, {91, 91});  // picture (30, 30): frame 4 at (24, 21), grabbed 9 below its top
        QCOMPARE(f.form.model.state.selectedFrame, 4);
        QCOMPARE(f.form.designer->interaction.dragging, 1);
        const int below = f.canvas->viewport()->height() + 30;
        moveHeld(f.overlay, {40, below});
        const int scrolledBefore = f.canvas->view().scrollY;
        QTRY_VERIFY(f.canvas->view().scrollY >= scrolledBefore + 3 * 30);
        QCOMPARE(f.frame(4).y, f.canvas->view().toPicture(40, below).y - 9);
        release(f.overlay, {40, below});
        const int scrolled = f.canvas->view().scrollY;
        QTest::qWait(100);
        QCOMPARE(f.canvas->view().scrollY, scrolled);  // the release ends it
    }

    void zoomingKeepsThePicturePixelUnderThePointer()
    {
        struct Row {
            const char* name;
            int fromZoom;
            QPoint scroll;
            int notches;  // Ctrl+wheel, up zooms in
            QPoint pointer;
            int expectedZoom;
        };
        const std::vector<Row> rows = {
            {"1x to 2x", 1, {100, 200}, 1, {300, 120}, 2},
            {"1x to 8x in five notches", 1, {300, 300}, 5, {17, 401}, 8},
            {"8x to 3x", 8, {4000, 3000}, -3, {250, 90}, 3},
            {"8x stays 8x", 8, {4000, 3000}, 1, {250, 90}, 8},
        };
        for (const Row& row : rows) {
            qDebug() << row.name;
            Fixture f;
            f.canvas->setZoom(row.fromZoom);
            f.canvas->scrollTo(row.scroll.x(), row.scroll.y());
            const PicturePoint under = f.canvas->view().toPicture(row.pointer.x(), row.pointer.y());
            for (int i = 0; i < std::abs(row.notches); ++i)
                turnWheel(f.canvas->viewport(), row.pointer, row.notches > 0 ? 120 : -120, Qt::ControlModifier);
            QCOMPARE(f.canvas->view().zoom, row.expectedZoom);
            QCOMPARE(f.canvas->view().toPicture(row.pointer.x(), row.pointer.y()), under);
            QCOMPARE(f.canvas->cb_CanvasZoom->currentText(), QString("%1x").arg(row.expectedZoom));
            moveHeld(f.overlay, row.pointer);
            QCOMPARE(f.form.findChild<QLabel*>("lblCursorX")->text(), QString::number(under.x));
            QCOMPARE(f.form.findChild<QLabel*>("lblCursorY")->text(), QString::number(under.y));
        }
    }

    void theWheelTheKeysTheBoxAndPanningMoveTheView()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.canvas->setZoom(2);
        QVERIFY(f.canvas->horizontalScrollBar()->isVisible());
        QVERIFY(f.canvas->verticalScrollBar()->isVisible());
        f.canvas->scrollTo(400, 400);

        const int line = f.canvas->verticalScrollBar()->singleStep() * QApplication::wheelScrollLines();
        turnWheel(f.canvas->viewport(), {100, 100}, -120, Qt::NoModifier);  // down
        QCOMPARE(f.canvas->view(), (CanvasView{2, 400, 400 + line}));
        turnWheel(f.canvas->viewport(), {100, 100}, 120, Qt::ShiftModifier);  // left
        QCOMPARE(f.canvas->view(), (CanvasView{2, 400 - line, 400 + line}));

        // the middle button, and the left one with Space held, pan; neither selects nor moves a frame
        f.canvas->scrollTo(400, 400);
        press(f.overlay, {200, 200}, Qt::MiddleButton);
        sendMouse(f.overlay, QEvent::MouseMove, {150, 120}, Qt::NoButton, Qt::MiddleButton);
        release(f.overlay, {150, 120}, Qt::MiddleButton);
        QCOMPARE(f.canvas->view(), (CanvasView{2, 450, 480}));
        f.canvas->scrollTo(0, 0);
        const int selected = f.form.model.state.selectedFrame;
        f.canvas->setFocus();
        QTest::keyPress(f.canvas, Qt::Key_Space);
        press(f.overlay, {30, 30});  // over frame 0 at 2x
        moveHeld(f.overlay, {20, 10});
        release(f.overlay, {20, 10});
        QTest::keyRelease(f.canvas, Qt::Key_Space);
        QCOMPARE(f.canvas->view(), (CanvasView{2, 10, 20}));
        QCOMPARE(f.form.model.state.selectedFrame, selected);
        QCOMPARE(QPoint(f.frame(0).x, f.frame(0).y), QPoint(0, 0));
        press(f.overlay, {30, 30});  // Space let go: the left button works on frames again, here on (20, 25)
        release(f.overlay, {30, 30});
        QCOMPARE(f.form.model.state.selectedFrame, 3);

        // the keys step through the zoom steps while the page shows, wherever the focus is
        f.form.designer->spritePanel->lblSSposX->setFocus();
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int zoom;
        };
        const std::vector<Key> keys = {
            {Qt::Key_Plus, Qt::ControlModifier, 3},
            {Qt::Key_Equal, Qt::ControlModifier, 4},
            {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 6},
            {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 4},
            {Qt::Key_Minus, Qt::ControlModifier, 3},
            {Qt::Key_0, Qt::ControlModifier, 1},
        };
        for (const auto& [key, modifiers, zoom] : keys) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QCOMPARE(f.canvas->view().zoom, zoom);
        }
        f.form.PageControl1->setCurrentIndex(1);  // another page: the keys are its own
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.form, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(f.canvas->view().zoom, 1);
        f.form.PageControl1->setCurrentIndex(0);

        // the zoom box zooms about the view's centre; the grid check draws the grid from 4x up
        QComboBox* box = f.canvas->cb_CanvasZoom;
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->itemText(5), QString("8x"));
        box->setCurrentIndex(3);
        emit box->activated(3);
        QCOMPARE(f.canvas->view().zoom, 4);
        const QImage plain = f.canvas->Image1->grab().toImage();
        f.canvas->cb_CanvasGrid->setChecked(true);
        const QImage grid = f.canvas->Image1->grab().toImage();
        const int sx = f.canvas->view().scrollX, sy = f.canvas->view().scrollY;
        const int lineX = (4 - sx % 4) % 4 + 4, inside = lineX + 2, row = (4 - sy % 4) % 4 + 6;
        QCOMPARE(grid.pixel(inside, row), plain.pixel(inside, row));
        QVERIFY(grid.pixel(lineX, row) != plain.pixel(lineX, row));
    }

    // The overlay's painted copy follows its pixels through redraws, scrolls and zooms: white shows what lies
    // below, everything else shows as it is.
    void theOverlayPaintsExactlyItsFrames()
    {
        Fixture f;
        f.canvas->setZoom(3);
        f.canvas->scrollTo(10, 20);
        f.overlay->grab();  // each step painted, as the window paints it between the events
        press(f.overlay, {40, 40});
        moveHeld(f.overlay, {140, 100});
        release(f.overlay, {140, 100});
        f.overlay->grab();
        f.canvas->scrollTo(30, 5);
        f.overlay->grab();
        f.canvas->ZoomAbout(4, {100, 100});
        f.overlay->grab();
        f.form.designer->ShowSprites();
        const QImage& overlay = f.overlay->picture();
        const QImage painted = f.overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb below = f.overlay->palette().color(QPalette::Window).rgb();
        int wrong = 0, ink = 0;
        for (int y = 0; y < overlay.height(); ++y)
            for (int x = 0; x < overlay.width(); ++x) {
                const QRgb pixel = overlay.pixel(x, y);
                ink += pixel != qRgb(255, 255, 255);
                wrong += painted.pixel(x, y) != (pixel == qRgb(255, 255, 255) ? below : pixel);
            }
        QVERIFY(ink > 1000);
        QCOMPARE(wrong, 0);
    }

    void aSmallPictureAt1xShowsNoScrollBars()
    {
        TForm1 form;
        form.show();
        DesignerCanvas* canvas = form.designer->canvas;
        QVERIFY(!canvas->horizontalScrollBar()->isVisible());
        QVERIFY(!canvas->verticalScrollBar()->isVisible());
        QCOMPARE(canvas->viewport()->size(), QSize(450, 450));
        canvas->setZoom(2);
        canvas->setZoom(1);
        QVERIFY(!canvas->horizontalScrollBar()->isVisible());
        QCOMPARE(canvas->view(), CanvasView{});
    }
};

ZORP_WINDOW_TEST_MAIN(CanvasZoomWindowTest)
#include "CanvasZoomWindowTest.moc"
