// The session behind the main window: a fresh run holds the same work as a new session, controls write their
// settings into it, and pictures go through Qt's PNG coder unchanged.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "document/PicturePng.h"
#include "document/ProjectFile.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/PictureImage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

using namespace zorp;

// Compares the session kept by a new main window with NewSession, then changes controls and reads
// the matching session fields back. The remaining tests pass pictures between Qt's PNG coder and
// the project's own and compare whole Picture values. Controls write into form.session as they
// change, so no save or commit comes between setting a widget and checking its field.
class SessionWindowTest : public QObject {
    Q_OBJECT
private slots:
    void freshRunHoldsANewSession()
    {
        TForm1 form;
        Session expected = NewSession();
        // the X range boxes are written with the user's decimal separator
        expected.plot.fg_xmin = form.session.plot.fg_xmin;
        expected.plot.fg_xmax = form.session.plot.fg_xmax;
        // The parts are compared one by one so that a failure names the part; the comparison of
        // the whole at the end covers what has no line of its own. Values that depend on the
        // system must be copied into expected before either comparison.
        QVERIFY(form.session.model == expected.model);
        QVERIFY(form.session.tables == expected.tables);
        QVERIFY(form.session.tableFields == expected.tableFields);
        QVERIFY(form.session.plot == expected.plot);
        QVERIFY(form.session.animation == expected.animation);
        QVERIFY(form.session.editor == expected.editor);
        QVERIFY(form.session.browser == expected.browser);
        QVERIFY(form.session.designer == expected.designer);
        QVERIFY(form.session.shared == expected.shared);
        QVERIFY(form.session.colourRows == expected.colourRows);
        expected.fontConverter.font = form.session.fontConverter.font;  // the system's closest font
        QVERIFY(form.session.fontConverter == expected.fontConverter);
        QVERIFY(form.session == expected);
    }

    void controlsWriteTheirSettingsIntoTheSession()
    {
        TForm1 form;
        // Setting a widget from code sends its change signal, just as typing does. Edit boxes keep
        // their text unparsed in the session, the spin box a number and the check box a bool.
        form.designer->globals->D026col->setText("7");
        QCOMPARE(form.session.shared.D026col, std::string("7"));
        form.browser->ob_cb00->setChecked(false);
        QCOMPARE(form.session.browser.ob_cb00, false);
        form.tableGenerator->animation->fg_sprcnt->setValue(3);
        QCOMPARE(form.session.animation.fg_sprcnt, 3);
        form.tableGenerator->animation->fg_sprofs->setText("12");
        QCOMPARE(form.session.animation.fg_sprofs, std::string("12"));
        form.tableGenerator->tablePanel->fg_cbquot->setEditText("x*x*x");  // typed into the editable formula box
        QCOMPARE(form.session.plot.fg_cbquot, std::string("x*x*x"));
    }

    // The project's own PNG coder against Qt's: it reads every kind of PNG Qt writes (so projects saved before
    // open with the same pixels), and Qt reads what it writes.
    void projectPngCoderAgreesWithQt()
    {
        auto qtPng = [](const QImage& image) {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "png");
            return std::vector<uint8_t>(data.begin(), data.end());
        };
        // At one bit a pixel, 37 pixels take five bytes with three bits to spare, so row padding
        // is covered. The factors keep red and green within a byte: 36*7 = 252 and 10*23 = 230.
        QImage shaded(37, 11, QImage::Format_ARGB32);
        for (int y = 0; y < shaded.height(); ++y)
            for (int x = 0; x < shaded.width(); ++x)
                shaded.setPixel(x, y, qRgba(x * 7, y * 23, (x * y) % 256, (x * 31 + y) % 256));
        QImage indexed(37, 11, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(1, 2, 3), qRgba(200, 100, 50, 128), qRgb(255, 255, 255)});
        // In an Indexed8 image setPixel takes a palette index, not a colour, so (x + y) % 3 walks
        // through the three entries of the colour table.
        for (int y = 0; y < indexed.height(); ++y)
            for (int x = 0; x < indexed.width(); ++x)
                indexed.setPixel(x, y, static_cast<uint>((x + y) % 3));
        const std::vector<std::pair<const char*, QImage>> kinds = {
            {"RGB", shaded.convertToFormat(QImage::Format_RGB32)},
            {"RGB with alpha", shaded},
            {"indexed, one colour with alpha", indexed},
            {"one bit", shaded.convertToFormat(QImage::Format_Mono)},
            {"grey", shaded.convertToFormat(QImage::Format_Grayscale8)},
            {"grey, 16 bits", shaded.convertToFormat(QImage::Format_Grayscale16)},
            {"RGBA, 16 bits a channel", shaded.convertToFormat(QImage::Format_RGBA64)},
        };
        for (const auto& [name, image] : kinds) {
            const std::vector<uint8_t> bytes = qtPng(image);
            const std::optional<Picture> ours = DecodePicturePng(bytes);
            const std::optional<Picture> qts = qtPngCoder().decode(bytes);
            QVERIFY2(ours.has_value() && qts.has_value(), name);
            QVERIFY2(*ours == *qts, name);
        }
        // PNG palette indexes take 1, 2, 4 or 8 bits: 2 colours fit in one bit, 3 need two, 5 and
        // 16 need four, and 17 need eight. With 5 colours, pixel 3 gets 33 % 5 = 3 and so
        // 0x03090F.
        for (const int colours : {1, 2, 3, 5, 16, 17, 256, 257}) {
            std::vector<uint32_t> words(29 * 7);
            for (size_t i = 0; i < words.size(); ++i)
                words[i] = static_cast<uint32_t>((i * 11) % static_cast<size_t>(colours)) * 0x010305u;
            const Picture picture(29, 7, words);
            const std::optional<Picture> read = qtPngCoder().decode(EncodePicturePng(picture));
            QVERIFY(read.has_value());
            QVERIFY2(*read == picture, QByteArray::number(colours).constData());
        }
    }

    void qtPngCoderKeepsEveryPixel()
    {
        std::vector<uint32_t> words(37 * 11);
        // The odd multiplier makes all 407 words differ even in their low 24 bits. That is more
        // than the 256 colours a PNG palette can hold.
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<uint32_t>(i * 2654435761u);
        const Picture picture(37, 11, words);
        const PngCoder png = qtPngCoder();
        const std::vector<uint8_t> bytes = png.encode(picture);
        const std::optional<Picture> back = png.decode(bytes);
        QVERIFY(back.has_value());
        QVERIFY(*back == picture);
        // Bytes that are no PNG have to give an empty optional, not an exception or a blank
        // picture.
        QVERIFY(!png.decode({1, 2, 3}).has_value());
        // Column 5 of row 2 is word 2*37 + 5 = 79. The image is opaque, so its top byte is 0xFF
        // whatever the word held there.
        QVERIFY(imageFromPicture(picture).pixel(5, 2) == (words[2 * 37 + 5] | 0xFF000000u));

        // a picture of few colours goes as a palette PNG, just as exactly
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = 0xFF000000u | static_cast<uint32_t>((i * 7) % 256) * 0x010203u;
        const Picture fewColours(37, 11, words);
        const std::vector<uint8_t> small = png.encode(fewColours);
        QVERIFY(small.size() < bytes.size());
        QVERIFY(*png.decode(small) == fewColours);
    }
};

ZORP_WINDOW_TEST_MAIN(SessionWindowTest)
#include "SessionWindowTest.moc"
