// The session behind the main window: a fresh run holds the same work as a new session, controls write their
// settings into it, and pictures go through Qt's PNG coder unchanged.
#include "app/uMain.h"
#include "browser/BrowserPage.h"
#include "designer/DesignerPage.h"
#include "designer/GlobalsStrip.h"
#include "document/ProjectFile.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/PictureImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

using namespace zorp;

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

    void qtPngCoderKeepsEveryPixel()
    {
        std::vector<uint32_t> words(37 * 11);
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = static_cast<uint32_t>(i * 2654435761u);
        const Picture picture(37, 11, words);
        const PngCoder png = qtPngCoder();
        const std::vector<uint8_t> bytes = png.encode(picture);
        const std::optional<Picture> back = png.decode(bytes);
        QVERIFY(back.has_value());
        QVERIFY(*back == picture);
        QVERIFY(!png.decode({1, 2, 3}).has_value());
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
