// Picture files for the canvases: exact pixels, and clear refusals of broken or oversized files at every entry point.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "editor/EditorPage.h"
#include "editor/ObjectViewSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "widgets/BitmapFixture.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace zorp;
using fixture::Bitmap;

class PictureFileWindowTest : public QObject {
    Q_OBJECT

    static QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes, const QString& name = "p.bmp")
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const Bitmap& bitmap)
    {
        const fixture::Bytes bytes = bitmap.bytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }

    static QString errorOf(const QString& path)
    {
        try {
            loadPictureFile(path);
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    static QByteArray gif64()
    {
        std::vector<uint8_t> indices(64 * 64);
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<uint8_t>(i % 64 + i / 64 * 3);
        const fixture::Bytes bytes = fixture::gif(64, 64, indices, [](int i) {
            return static_cast<uint32_t>(i << 16 | (255 - i) << 8 | ((i * 7) & 0xFF));
        });
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }

private slots:
    void refusesBrokenAndHugePictures()
    {
        QTemporaryDir dir;
        QVERIFY(errorOf(writeFile(dir, "BMnot really")).startsWith("\"" + dir.filePath("p.bmp") + "\" "));
        // A bitmap header claiming 4099 x -6144 pixels (rows top-down): refused before decoding.
        const QByteArray huge = QByteArray::fromBase64("Qk2uAAAAigAAAHwAAAAEAAAAAxAA6AEAGAAAAAAAJAAAAA==");
        QVERIFY(errorOf(writeFile(dir, huge)).endsWith("is 4099 x 6144 pixels, larger than the 4096 x 4096 ZORP can hold"));
        QCOMPARE(errorOf(dir.path()), "\"" + dir.path() + "\" is a folder");
        QCOMPARE(errorOf(dir.filePath("gone.bmp")), "Cannot load the picture \"" + dir.filePath("gone.bmp") + "\": File not found");
        // An icon is not a format the open dialog offers.
        QImage icon(4, 4, QImage::Format_RGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(dir.filePath("i.ico"), "ICO"));
        QVERIFY(errorOf(dir.filePath("i.ico")).contains("which ZORP does not read"));
    }

    void truncatedPicturesAreRefusedWholeOnesRead()
    {
        QTemporaryDir dir;
        Bitmap truecolour;
        truecolour.width = 16;
        truecolour.height = 16;
        truecolour.pixels = fixture::Bytes(16 * 16 * 3, 0x40);
        QByteArray bmp = bytesOf(truecolour);
        QCOMPARE(loadPictureFile(writeFile(dir, bmp)).pixel(15, 0), qRgb(0x40, 0x40, 0x40));
        bmp.chop(1);
        QCOMPARE(errorOf(writeFile(dir, bmp)),
                 "\"" + dir.filePath("p.bmp") + "\" is shorter than its picture needs: 1 byte missing");

        const QByteArray gif = gif64();
        const QImage whole = loadPictureFile(writeFile(dir, gif, "g.gif"));
        QCOMPARE(whole.size(), QSize(64, 64));
        QCOMPARE(whole.pixel(63, 63), qRgb((63 + 63 * 3) & 0xFF, 255 - ((63 + 63 * 3) & 0xFF), ((63 + 63 * 3) * 7) & 0xFF));
        QVERIFY(errorOf(writeFile(dir, gif.left(gif.size() / 2), "g.gif")).endsWith("its image data is cut off"));

        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(qRgb(9, 8, 7));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        QVERIFY(errorOf(writeFile(dir, png.left(png.size() - 20), "q.png")).endsWith("its chunk data is cut off"));
    }

    // A PNG index beyond its palette is refused as in a GIF, and no decoder line reaches the console: ZORP's one
    // message says what is wrong.
    void decoderLinesStayOutAndAPngIndexBeyondItsPaletteIsRefused()
    {
        static QStringList printed;
        printed.clear();
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { printed << message; });
        QTemporaryDir dir;
        // 4 x 1, a palette of 2 colours, the third pixel index 5
        const QByteArray beyond = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAQAAAABCAMAAADO4v//AAAABlBMVEX/AAAA/wDSh+9xAAAADUlEQVR4nGNgYGRlAAAAEgAHg4503QAAAABJRU5ErkJggg==");
        // the same chunks whole, but its image data is no zlib stream
        const QByteArray broken = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAQAAAABCAMAAADO4v//AAAABlBMVEX/AAAA/wDSh+9xAAAAEElEQVRnYXJiYWdlLW5vdC16bGlinTtYuwAAAABJRU5ErkJggg==");
        std::fflush(stderr);
        const int stderrBefore = ::dup(STDERR_FILENO);
        std::FILE* console = std::tmpfile();
        ::dup2(::fileno(console), STDERR_FILENO);
        const QString beyondError = errorOf(writeFile(dir, beyond, "i.png"));
        const QString brokenError = errorOf(writeFile(dir, broken, "b.png"));
        const std::optional<Picture> inProject =
            qtPngCoder().decode(std::vector<uint8_t>(beyond.begin(), beyond.end()));
        std::fflush(stderr);
        ::dup2(stderrBefore, STDERR_FILENO);
        ::close(stderrBefore);
        const long consoleBytes = std::ftell(console) > 0 ? std::ftell(console) : ::lseek(::fileno(console), 0, SEEK_END);
        std::fclose(console);
        qInstallMessageHandler(before);
        QCOMPARE(consoleBytes, 0L);
        QCOMPARE(beyondError, "\"" + dir.filePath("i.png") + "\" uses a colour index beyond its palette of 2 colours");
        QVERIFY(brokenError.startsWith("Cannot load the picture \"" + dir.filePath("b.png") + "\": "));
        QVERIFY(!inProject.has_value());
        QCOMPARE(printed, QStringList());
    }

    // What the check lets through, the decoder reads exactly: top-down rows, bit fields, run-length skips.
    void checkedBitmapsGiveTheirExactPixels()
    {
        QTemporaryDir dir;
        Bitmap topDown;
        topDown.width = 3;
        topDown.height = -2;
        topDown.bits = 4;
        topDown.palette = {0x000000, 0xFFFFFF, 0x123456};
        topDown.pixels = {0x12, 0x00, 0, 0, 0x21, 0x00, 0, 0};
        QImage image = loadPictureFile(writeFile(dir, bytesOf(topDown)));
        QCOMPARE(image.pixel(0, 0), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(image.pixel(1, 0), qRgb(0x12, 0x34, 0x56));
        QCOMPARE(image.pixel(0, 1), qRgb(0x12, 0x34, 0x56));
        QCOMPARE(image.pixel(2, 1), qRgb(0, 0, 0));

        Bitmap fields;
        fields.width = 2;
        fields.height = 1;
        fields.bits = 32;
        fields.compression = 3;
        fields.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // red in the low byte
        fields.pixels = {0x11, 0x22, 0x33, 0, 0xAA, 0xBB, 0xCC, 0};
        image = loadPictureFile(writeFile(dir, bytesOf(fields)));
        QCOMPARE(image.pixel(0, 0), qRgb(0x11, 0x22, 0x33));
        QCOMPARE(image.pixel(1, 0), qRgb(0xAA, 0xBB, 0xCC));

        Bitmap runLength;  // 64 x 64 RLE8 whose data is only the end mark: all entry 0, the same on every load
        runLength.width = 64;
        runLength.height = 64;
        runLength.bits = 8;
        runLength.compression = 1;
        runLength.palette = {0x336699, 0xFFFFFF};
        runLength.pixels = {0x00, 0x01};
        image = loadPictureFile(writeFile(dir, bytesOf(runLength)));
        QImage expected(64, 64, QImage::Format_RGB32);
        expected.fill(qRgb(0x33, 0x66, 0x99));
        QCOMPARE(image, expected);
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
        // Every other format the open dialog offers is read too.
        for (const char* format : {"ppm", "pgm", "pbm", "xpm", "xbm", "jpg", "gif"}) {
            const QString other = dir.filePath(QStringLiteral("p.") + format);
            if (!picture.save(other, format))
                continue;  // Qt writes no GIF
            QVERIFY2(errorOf(other).isEmpty(), qPrintable(errorOf(other)));
        }
    }

    // "Load Bitmap..", the editor's background and the animation's bitmap all refuse a short file with the one
    // message and keep the picture they had.
    void everyEntryPointRefusesAndKeepsThePreviousPicture()
    {
        QTemporaryDir dir;
        QImage good(20, 10, QImage::Format_RGB32);
        good.fill(qRgb(0x10, 0x20, 0x30));
        const QString goodPath = dir.filePath("good.bmp");
        QVERIFY(good.save(goodPath, "BMP"));
        QFile goodFile(goodPath);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QString shortPath = writeFile(dir, goodFile.readAll().chopped(1), "short.bmp");
        const QString expected = "\"" + shortPath + "\" is shorter than its picture needs: 1 byte missing";

        ScriptedDialogs dialogs;
        TForm1 form;
        ImageControl* designer = form.designer->canvas->Image1;
        ImageControl* background = form.editor->objectViewSheet->oe_picture;
        ImageControl* animation = form.tableGenerator->animation->fg_bmp;
        const std::vector<std::pair<ImageControl*, std::function<void()>>> entries = {
            {designer, [&] { form.findChild<QAction*>("LoadBitmap1")->trigger(); }},
            {background, [&] { form.editor->objectViewSheet->Button32->click(); }},
            {animation, [&] { form.findChild<QPushButton*>("Button17")->click(); }},
        };
        for (const auto& [control, load] : entries) {
            dialogs.errors.clear();
            dialogs.openAnswers = {goodPath, shortPath};
            load();
            QCOMPARE(control->picture().pixel(19, 9), qRgb(0x10, 0x20, 0x30));
            load();
            QCOMPARE(dialogs.errors, QStringList({expected}));
            QCOMPARE(control->picture().size(), QSize(20, 10));
            QCOMPARE(control->picture().pixel(19, 9), qRgb(0x10, 0x20, 0x30));
        }
    }
};

ZORP_WINDOW_TEST_MAIN(PictureFileWindowTest)
#include "PictureFileWindowTest.moc"
