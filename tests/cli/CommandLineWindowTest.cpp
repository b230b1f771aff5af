// The command line against the window: the same project exported both ways gives the same bytes, and a new
// picture given to the command gives what loading it and storing every object in the window gives. The command
// runs as a build runs it, with no display in its environment.
#include "app/uMain.h"
#include "cli/PictureStore.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "browser/FontsPanel.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "designer/ObjectPanel.h"
#include "designer/ReducePanel.h"
#include "designer/StoreOptionsPanel.h"
#include "document/ProjectFile.h"
#include "support/RunProgram.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTestMain.h"
#include "tables/AnimationPanel.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TablePanel.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zorp;

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with blocks of the three rule colours; `shift` moves the blocks, so a new picture gives new sprites.
QImage testPicture(int shift)
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const int cell = ((x + shift) / 5 + (y / 3) * 7) % 11;
            if (cell < 3)
                image.setPixel(x, y, cell == 0 ? Red : cell == 1 ? Green : Blue);
        }
    return image;
}

// A PC picture with no C64 colour in it: smooth ramps of red and blue over a green band, moved by `shift`.
QImage pcPicture(int shift)
{
    QImage image(450, 450, QImage::Format_RGB32);
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 450; ++x)
            image.setPixel(x, y, qRgb((x + shift) * 255 / 470, 60 + (y / 30 % 3) * 50, y * 255 / 450));
    return image;
}

// The window's export buttons and menu entries, one per format; the command gets `options` too.
struct WindowExport {
    const char* format;
    std::function<void(TForm1&)> click;
    QStringList options = {};
};

std::function<void(TForm1&)> entry(const char* name)
{
    return [name](TForm1& f) {
        QAction* action = f.browser->findChild<QAction*>(name);
        QVERIFY2(action != nullptr, name);
        action->trigger();
    };
}

std::vector<WindowExport> windowExports()
{
    std::vector<WindowExport> exports = {
        {"bank", [](TForm1& f) { f.browser->Button3->click(); }},
        {"map", [](TForm1& f) { f.browser->Button10->click(); }},
        {"sprites", [](TForm1& f) { f.browser->Button12->click(); }},
        {"poscol", [](TForm1& f) { f.browser->Button13->click(); }},
        {"anim-prg", [](TForm1& f) { f.animationPage->an_saveprg->click(); }},
        {"object-prg", [](TForm1& f) { f.browser->Button14->click(); }},
        {"d64", [](TForm1& f) { f.browser->Button14->click(); }},  // the same button, its file named .d64
        {"fonts-prg", [](TForm1& f) { f.browser->Panel14->Button29->click(); }},
        {"table", [](TForm1& f) { f.tableGenerator->fg_SaveTB->click(); }},
        {"table-prg", [](TForm1& f) { f.tableGenerator->Button31->click(); }},
        {"basic", entry("ob_basic_prg")},
        {"basic-text", entry("ob_basic_text")},
        {"png-view", [](TForm1& f) { f.browser->Button4->click(); entry("ob_png_view2")(f); }, {"--scale", "2"}},
        {"png-sheet", entry("ob_png_sheet1")},
    };
    // the assembler sources: format name, then the name of its menu entry
    static const std::vector<std::string> sourceNames = [] {
        std::vector<std::string> list;
        for (const char* assembler : {"acme", "kickass", "ca65"})
            for (const char* kind : {"", "-bank", "-fonts", "-table"}) {
                list.push_back(std::string(assembler) + kind);
                list.push_back(std::string("ob_src_") + (*kind == 0 ? "object" : kind + 1) + "_" + assembler);
            }
        return list;
    }();
    for (size_t i = 0; i < sourceNames.size(); i += 2)
        exports.push_back({sourceNames[i].c_str(), entry(sourceNames[i + 1].c_str())});
    return exports;
}

}  // namespace

class CommandLineWindowTest : public QObject {
    Q_OBJECT

    // A program saved under a .d64 name is saved on a disk image.
    static QString diskExtension(const char* format) { return QLatin1String(format) == QLatin1String("d64") ? ".d64" : ""; }

    QTemporaryDir work;  // the start directory of both, with the built displayers
    QString path(const QString& name) const { return work.filePath(name); }

    testing::ProgramRun zorp(const QStringList& arguments, const QString& directory = {})
    {
        std::vector<std::string> words;
        for (const QString& argument : arguments)
            words.push_back(argument.toStdString());
        return testing::runWithoutDisplay(ZORP_PROGRAM, words, (directory.isEmpty() ? work.path() : directory).toStdString());
    }

    // Two stored objects made in the window from picture 0: object 1 HiRes and Multi frames, one frame on a hidden
    // layer, a zoom-editor edit; object 2 (current) moved frames. Table 1 generated; the table program's settings set.
    void design(TForm1& form, ScriptedDialogs& dialogs)
    {
        form.startDirectory = work.path().toStdString();
        form.show();  // the fonts panel counts as open only while it is shown
        QVERIFY(testPicture(0).save(path("picture.png")));
        dialogs.openAnswers = {path("picture.png")};
        form.LoadBitmap1Click();

        auto rules = [&](int i, int mode) {
            DesignSprite& frame = form.model.frame(i);
            frame.pcColor1 = pcFromArgb(Red);
            frame.c64Color1 = 2 + i % 5;
            frame.mode = mode;
            frame.pcColor2 = pcFromArgb(Green);
            frame.c64Color2 = 5;
            frame.pcColor3 = pcFromArgb(Blue);
            frame.c64Color3 = 6;
        };
        auto store = [&] {
            form.designer->editorOptions->Button11->click();
            form.designer->storePanel->bc_btnstore->click();
        };
        for (int i = 0; i < 9; ++i)
            rules(i, i >= 5 ? 1 : 0);
        form.model.frame(8).layer = 2;  // hidden: "Copy sprites from visible layers only" leaves it out
        store();
        QCOMPARE(form.model.current().slotCount, 8);
        form.model.bank.spriteOf(form.model.current().slotList[3])[7] ^= 0x3C;  // a zoom-editor edit
        form.SessionChanged();

        form.designer->objectPanel->Image8->click();
        QCOMPARE(form.model.state.currentObject, 1);
        for (int i = 0; i < 9; ++i) {
            rules(i, i % 2);
            form.model.frame(i).x += 90 + i;
            form.model.frame(i).y += 40;
        }
        form.model.frame(0).layer = 2;  // 8 sprites, as a BASIC program takes at most
        store();
        QCOMPARE(form.model.current().slotCount, 8);

        form.PageControl1->setCurrentWidget(form.animationPage);  // both objects in turn, back and forth
        form.animationPage->an_delay->setValue(7);
        form.animationPage->an_addall->click();
        form.animationPage->an_pingpong->click();

        form.tableGenerator->btn_Gen->click();
        form.tableGenerator->animation->fg_sprofs->setText("5");
        form.tableGenerator->animation->fg_sprcnt->setValue(3);
        form.PageControl1->setCurrentWidget(form.browser);
        form.browser->Button30->click();  // the fonts panel: its colour becomes the first sprite's
        QVERIFY(dialogs.errors.isEmpty());
    }

    // Every export of the window into "window-<format><suffix>".
    void exportInWindow(TForm1& form, ScriptedDialogs& dialogs, const QString& suffix)
    {
        for (const WindowExport& e : windowExports()) {
            dialogs.saveAnswers = {path(QStringLiteral("window-%1%2").arg(e.format, suffix)) + diskExtension(e.format)};
            e.click(form);
            QVERIFY2(dialogs.saveAnswers.empty(), e.format);
            if (std::string_view(e.format).ends_with("-prg"))
                QVERIFY2(dialogs.saveCalls.back().filter.endsWith("|Save to disk image (.d64)|*.d64"), e.format);
        }
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
        QVERIFY(dialogs.okCancelTexts.isEmpty());  // every displayer was found
    }

    // The command's export of every format equals the window's file of that format.
    void compareEveryFormat(const QString& project, const QStringList& options, const QString& suffix,
                            const QString& directory = {})
    {
        for (const WindowExport& e : windowExports()) {
            const QString out = path(QStringLiteral("zorp-%1%2").arg(e.format, suffix));
            const testing::ProgramRun run =
                zorp(QStringList{"export", project, e.format, "-o", out} + e.options + options, directory);
            QVERIFY2(run.status == 0, run.err.c_str());
            QVERIFY2(run.out.empty() && run.err.empty(), (run.out + run.err).c_str());
            const QByteArray window = readAll(path(QStringLiteral("window-%1%2").arg(e.format, suffix)) + diskExtension(e.format));
            QVERIFY2(!window.isEmpty(), e.format);
            QVERIFY2(readAll(out) == window, qPrintable(QStringLiteral("%1 %2 differs").arg(e.format, options.join(' '))));
        }
    }

    // "Reduce picture to C64 colors" in the window with the panel's controls set.
    void reduceInWindow(TForm1& form, int palette, int distance, int dither, int strength, bool multicolour)
    {
        ReducePanel& panel = *form.designer->reducePanel;
        form.designer->ReducePicture1Click();
        panel.rp_palette->setCurrentIndex(palette);
        panel.rp_distance->setCurrentIndex(distance);
        panel.rp_dither->setCurrentIndex(dither);
        panel.rp_strength->setValue(strength);
        panel.rp_multicolor->setChecked(multicolour);
        panel.rp_reduce->click();
    }

    // The unmatched-pixel lines the command writes, from the window's own count after its store.
    static std::string unmatchedLines(const TForm1& form)
    {
        const Session& session = form.session;
        const StoreSettings settings{static_cast<StoreOption>(session.designer.storeOption), session.designer.bc_cbvisible};
        std::string lines;
        for (const ObjectUnmatched& object : UnmatchedOfStoredObjects(
                 session.model, session.picture.view(),
                 PictureBackground(session.picture.view(), session.pictureSettings.background), settings))
            lines += "zorp: " + UnmatchedLine(session.model, object) + "\n";
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        for (const char* name : {"disp.prg", "fntdisp.prg", "tbldisp.prg", "animdisp.prg"})
            QVERIFY(QFile::copy(QStringLiteral("%1/%2").arg(ZORP_PROGRAM_DIR, name), path(name)));
    }

    void everyFormatEqualsTheWindowsExport()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        design(form, dialogs);
        exportInWindow(form, dialogs, "");
        SaveProject(path("work.zorp").toStdString(), form.session, qtPngCoder());
        compareEveryFormat(path("work.zorp"), {}, "");

        // "Move to (0,0)" unchecked in the window is --no-move00 on the same project
        form.browser->ob_cb00->setChecked(false);
        exportInWindow(form, dialogs, "-unmoved");
        compareEveryFormat(path("work.zorp"), {"--no-move00"}, "-unmoved");
        SaveProject(path("unmoved.zorp").toStdString(), form.session, qtPngCoder());
        compareEveryFormat(path("unmoved.zorp"), {}, "-unmoved");

        // the first object and table 2, chosen in the window and on the command line; the displayers found beside
        // the program when the start directory has none
        form.browser->ob_cb00->setChecked(true);
        form.tableGenerator->fg_seltab->setCurrentIndex(1);
        form.tableGenerator->fg_olnt->setText("300");
        form.tableGenerator->btn_Gen->click();
        form.tableGenerator->fg_seltab->setCurrentIndex(0);
        SaveProject(path("choice.zorp").toStdString(), form.session, qtPngCoder());
        form.tableGenerator->fg_seltab->setCurrentIndex(1);
        form.browser->ed_ObNumber->setCurrentIndex(0);
        QCOMPARE(form.model.state.currentObject, 0);
        form.browser->Button30->click();
        // the fonts panel opens on object 1's own colour, the colour the command takes for a project (whose
        // panel is closed), whatever colour the project's box last held
        form.browser->Panel14->Button27->click();
        exportInWindow(form, dialogs, "-first");
        SaveProject(path("first.zorp").toStdString(), form.session, qtPngCoder());
        const QTemporaryDir elsewhere;
        compareEveryFormat(path("first.zorp"), {}, "-first", elsewhere.path());
        compareEveryFormat(path("choice.zorp"), {"--object", "1", "--table", "2"}, "-first", elsewhere.path());
    }

    void aNewPictureGivesWhatAStoreInTheWindowGives()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        design(form, dialogs);
        SaveProject(path("before.zorp").toStdString(), form.session, qtPngCoder());

        // in the window: the new picture, then every object stored again
        QVERIFY(testPicture(3).save(path("new.png")));
        dialogs.openAnswers = {path("new.png")};
        form.LoadBitmap1Click();
        for (int o : {0, 1}) {
            form.designer->objectPanel->obNumber->setCurrentIndex(o);
            emit form.designer->objectPanel->obNumber->activated(o);
            QCOMPARE(form.model.state.currentObject, o);
            form.designer->editorOptions->Button11->click();
            form.designer->storePanel->bc_btnstore->click();
        }
        form.browser->Button30->click();
        exportInWindow(form, dialogs, "-new");
        QVERIFY(readAll(path("window-bank-new")) != readAll(path("window-bank")) || !QFile::exists(path("window-bank")));

        for (const WindowExport& e : windowExports()) {
            const QString out = path(QStringLiteral("zorp-%1-new").arg(e.format));
            const testing::ProgramRun run =
                zorp(QStringList{"export", path("before.zorp"), e.format, "-o", out, "--picture", path("new.png")} + e.options);
            QVERIFY2(run.status == 0, run.err.c_str());
            QCOMPARE(QString::fromStdString(run.err),
                     QStringLiteral("zorp: converted again from \"%1\": the zoom-editor edits of object 1 \"New Object 1\" "
                                    "were replaced\n")
                             .arg(path("new.png")) +
                         QString::fromStdString(unmatchedLines(form)));
            QVERIFY2(readAll(out) == readAll(path(QStringLiteral("window-%1-new").arg(e.format)) + diskExtension(e.format)), e.format);
        }
    }

    void reduceGivesTheWindowsPixelsForEveryOption()
    {
        QVERIFY(pcPicture(0).save(path("pc.png")));
        struct Row {
            QStringList options;
            int palette, distance, dither, strength;
            bool multicolour;
        };
        const std::vector<Row> rows = {
            {{}, 0, 0, 0, 100, false},
            {{"--palette", "pepto"}, 1, 0, 0, 100, false},
            {{"--palette", "colodore", "--distance", "rgb"}, 2, 1, 0, 100, false},
            {{"--dither", "bayer2"}, 0, 0, 1, 100, false},
            {{"--dither", "bayer4", "--strength", "40"}, 0, 0, 2, 40, false},
            {{"--dither", "bayer8", "--distance", "rgb"}, 0, 1, 3, 100, false},
            {{"--dither", "floyd-steinberg", "--strength", "75", "--palette", "pepto"}, 1, 0, 4, 75, false},
            {{"--multicolour", "--dither", "floyd-steinberg"}, 0, 0, 4, 100, true},
            {{"--multicolour", "--strength", "0", "--dither", "bayer4"}, 0, 0, 2, 0, true},
        };
        ScriptedDialogs dialogs;
        TForm1 form;
        for (const Row& row : rows) {
            const QString name = row.options.isEmpty() ? QStringLiteral("the defaults") : row.options.join(' ');
            dialogs.openAnswers = {path("pc.png")};
            form.LoadBitmap1Click();
            reduceInWindow(form, row.palette, row.distance, row.dither, row.strength, row.multicolour);
            const testing::ProgramRun run = zorp(QStringList{"reduce", path("pc.png"), "-o", path("reduced.png")} + row.options);
            QVERIFY2(run.status == 0 && run.err.empty(), run.err.c_str());
            const Picture command = pictureFromImage(loadPictureFile(path("reduced.png")));
            QVERIFY2(command == form.session.picture, qPrintable(name));
        }
    }

    void aPCPictureIsReducedAgainBeforeItIsStored()
    {
        ScriptedDialogs dialogs;
        TForm1 form;
        form.startDirectory = work.path().toStdString();
        QVERIFY(pcPicture(0).save(path("sheet.png")));
        QVERIFY(pcPicture(37).save(path("sheet-edited.png")));
        dialogs.openAnswers = {path("sheet.png")};
        form.LoadBitmap1Click();
        reduceInWindow(form, 1, 0, 4, 80, true);
        for (int i = 4; i < form.model.current().frameCount; ++i)
            form.model.frame(i).mode = 1;
        form.findChild<QAction*>("PickcolorsAll1")->trigger();
        form.designer->storePanel->bc_btnstore->click();
        SaveProject(path("sheet.zorp").toStdString(), form.session, qtPngCoder());
        const Session kept = OpenProject(path("sheet.zorp").toStdString(), qtPngCoder());
        QVERIFY(kept.pictureSettings.reduced);
        QCOMPARE(kept.pictureSettings.reduce, form.designer->reducePanel->options());

        // The artist edits the PC picture: in the window it is loaded, reduced as before and stored again.
        dialogs.openAnswers = {path("sheet-edited.png")};
        form.LoadBitmap1Click();
        QVERIFY(!form.session.pictureSettings.reduced);
        form.designer->ReducePicture1Click();
        QCOMPARE(form.designer->reducePanel->options(), kept.pictureSettings.reduce);  // the panel keeps the settings
        form.designer->reducePanel->rp_reduce->click();
        form.designer->storePanel->bc_btnstore->click();
        dialogs.saveAnswers = {path("window-sheet.zsb")};
        form.browser->Button3->click();

        const testing::ProgramRun run =
            zorp({"export", path("sheet.zorp"), "bank", "-o", path("zorp-sheet.zsb"), "--picture", path("sheet-edited.png")});
        QVERIFY2(run.status == 0, run.err.c_str());
        QCOMPARE(QString::fromStdString(run.err), QString::fromStdString(unmatchedLines(form)));
        QVERIFY(!readAll(path("window-sheet.zsb")).isEmpty());
        QVERIFY(readAll(path("zorp-sheet.zsb")) == readAll(path("window-sheet.zsb")));
    }
};

ZORP_WINDOW_TEST_MAIN(CommandLineWindowTest)
#include "CommandLineWindowTest.moc"
