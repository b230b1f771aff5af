// Picture files for the canvases: exact pixels, and clear refusals of broken or oversized files.
#include "app/PictureFile.h"
#include "support/WindowTestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

using namespace zorp;

// Writes small pictures into temporary folders, loads them with loadPictureFile and checks either
// the message of the exception or the pixels that come back. Each test owns its folder, so a file
// stays in place while the test reads it.
class PictureFileWindowTest : public QObject {
    Q_OBJECT

    static QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
    {
        const QString path = dir.filePath("p.bmp");
        // The local QFile closes and flushes when the function returns, so the bytes are on disk
        // before a caller loads the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QString errorOf(const QString& path)
    {
        try {
            loadPictureFile(path);
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        // A load that succeeds gives an empty text, which fails both the startsWith and the
        // contains check of the callers.
        return {};
    }

private slots:
    void refusesBrokenAndHugePictures()
    {
        QTemporaryDir dir;
        QVERIFY(errorOf(writeFile(dir, "BMnot really")).startsWith("Cannot load the picture"));
        // A bitmap header claiming 4099 x -6144 pixels (rows top-down): refused before decoding.
        const QByteArray huge = QByteArray::fromBase64("Qk2uAAAAigAAAHwAAAAEAAAAAxAA6AEAGAAAAAAAJAAAAA==");
        QVERIFY(errorOf(writeFile(dir, huge)).contains("larger than ZORP can hold"));
    }

    void keepsExactPixels()
    {
        QTemporaryDir dir;
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        const QString path = dir.filePath("p.png");
        QVERIFY(picture.save(path));
        const QImage loaded = loadPictureFile(path);
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.pixel(1, 1), qRgb(1, 2, 3));
    }
};

ZORP_WINDOW_TEST_MAIN(PictureFileWindowTest)
#include "PictureFileWindowTest.moc"
