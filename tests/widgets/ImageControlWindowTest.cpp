// The image control shows its picture as it stands after every change, also with a transparent colour.
#include "support/WindowTestMain.h"
#include "widgets/ImageControl.h"

using namespace zorp;

class ImageControlWindowTest : public QObject {
    Q_OBJECT
private slots:
    void transparentPictureShowsEveryChange()
    {
        QWidget parent;
        parent.resize(20, 20);
        parent.setStyleSheet("background-color: #00ff00;");
        ImageControl image(&parent, "image", QRect(0, 0, 10, 10));
        image.setTransparentColor(0xFFFFFF);
        Canvas canvas = image.canvas();
        canvas.fillRect(QRect(0, 0, 10, 10), 0xFFFFFF);
        canvas.setPixel(1, 1, 0x0000FF);  // red
        QImage shown = parent.grab().toImage();
        QCOMPARE(shown.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(5, 5), qRgb(0, 255, 0));  // white lets the parent show through
        image.canvas().setPixel(1, 1, 0xFF0000);  // blue: the next paint must not reuse the old picture
        shown = parent.grab().toImage();
        QCOMPARE(shown.pixel(1, 1), qRgb(0, 0, 255));
        image.setTransparentColor(std::nullopt);
        QCOMPARE(parent.grab().toImage().pixel(5, 5), qRgb(255, 255, 255));
    }
};

ZORP_WINDOW_TEST_MAIN(ImageControlWindowTest)
#include "ImageControlWindowTest.moc"
