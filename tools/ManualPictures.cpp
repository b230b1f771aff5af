// Makes the pictures of docs/manual.md by driving the real window offscreen through the manual's steps, one
// picture a step. A step that no longer does what the manual says ends the run with a message and status 1, so the
// test command notices when the window and the manual part.
//   zorp_manual_pictures OUTPUT_FOLDER DISPLAYER_FOLDER
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "c64run/C64PreviewWindow.h"
#include "designer/C64ColorsTablePanel.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ReducePanel.h"
#include "designer/StoreOptionsPanel.h"
#include "editor/EditorPage.h"
#include "editor/ZoomSheet.h"
#include "support/ScriptedDialogs.h"
#include "support/ShadedPicture.h"
#include "tables/TableGeneratorPage.h"
#include "tables/TableWorkshopPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace zorp;

namespace {

struct Step {
    const char* picture;                       // the file name in the output folder
    std::function<QString(TForm1&)> perform;   // does the step; an empty text when it did what the manual says
};

// A named control of the window, or a stop with its name when the window no longer has it.
struct MissingControl {
    QString name;
};

template <typename T>
T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw MissingControl{QString::fromLatin1(name)};
    return found;
}

// Chooses an entry as the user does: the box changes, then says which entry was chosen.
void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0)
        throw MissingControl{box->objectName() + " entry \"" + text + "\""};
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void type(QLineEdit* box, const QString& text)
{
    box->setText(text);
    emit box->editingFinished();
}

// "Select region and cover with sprites", then the region dragged on the canvas as a user does (picture pixels).
void coverByDragging(TForm1& form, int x1, int y1, int x2, int y2)
{
    form.designer->Selectregionandcoverwithsprites1Click();
    DesignerCanvas& canvas = *form.designer->canvas;
    canvas.Image2MouseDown(x1, y1, Qt::LeftButton);
    canvas.Image2MouseMove(x2, y2, Qt::NoModifier);
    canvas.Image2MouseUp(x2, y2, Qt::LeftButton);
}

// The "Preview on C64" window the last click opened.
C64PreviewWindow* openedPreview()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<C64PreviewWindow*>(widget); preview && preview->isVisible())
            return preview;
    return nullptr;
}

void wait(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    ZorpApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: zorp_manual_pictures OUTPUT_FOLDER DISPLAYER_FOLDER\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "zorp_manual_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    const QString displayers = QString::fromLocal8Bit(argv[2]);

    // A shaded picture, as a sprite sheet drawn in a paint program looks before it is reduced to C64 colours.
    const QString shadedFile = home.filePath("balls.png");
    {
        const int width = 320, height = 240;
        const std::vector<uint32_t> pixels = test::shadedPicture(width, height);
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, pixels[static_cast<size_t>(y * width + x)]);
        picture.save(shadedFile);
    }

    // A large sheet of the same balls, for the zoomed and scrolled canvas.
    const QString largeFile = home.filePath("large.png");
    const int largeWidth = 1200, largeHeight = 900;
    {
        const std::vector<uint32_t> pixels = test::shadedPicture(largeWidth, largeHeight);
        QImage picture(largeWidth, largeHeight, QImage::Format_ARGB32);
        for (int y = 0; y < largeHeight; ++y)
            for (int x = 0; x < largeWidth; ++x)
                picture.setPixel(x, y, pixels[static_cast<size_t>(y * largeWidth + x)]);
        picture.save(largeFile);
    }

    ScriptedDialogs dialogs;
    TForm1 form;
    form.resize(form.sizeHint());
    form.show();
    auto page = [&form](QWidget* widget) { form.PageControl1->setCurrentWidget(widget); };
    QImage otherPicture;  // a step's picture of another window than the main one
    C64PreviewWindow* preview = nullptr;

    const std::vector<Step> steps = {
        {"load.png",
         [&](TForm1& f) {
             dialogs.openAnswers.push_back(shadedFile);
             f.LoadBitmap1Click();  // "File" > "Load Bitmap.."
             return f.session.picture.width() == 320 ? QString() : "\"Load Bitmap..\" loaded no picture";
         }},
        {"reduce.png",
         [&](TForm1& f) {
             f.designer->ReducePicture1Click();
             choose(control<QComboBox>(&f, "rp_dither"), "Ordered 4x4");
             control<QCheckBox>(&f, "rp_preview")->setChecked(true);
             return f.designer->reducePanel->isVisible() ? QString() : "\"Reduce picture to C64 colors...\" opened no panel";
         }},
        {"matrix.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "rp_reduce")->click();
             if (f.designer->reducePanel->isVisible())
                 return QString("\"Reduce\" left the panel open");
             f.designer->DelAllSprites();  // "Sprite" > "Delete ALL Sprites": the new work's first frames go
             f.designer->CreateSpriteMatrix1Click();
             type(control<QLineEdit>(&f, "mt_rows"), "2");
             type(control<QLineEdit>(&f, "mt_cols"), "4");
             type(control<QLineEdit>(&f, "mt_x"), "8");
             type(control<QLineEdit>(&f, "mt_y"), "33");
             type(control<QLineEdit>(&f, "mt_HGap"), "0");
             type(control<QLineEdit>(&f, "mt_VGap"), "0");
             return QString();
         }},
        {"cover.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "Button5")->click();  // "CREATE"
             if (f.model.current().frameCount != 8)
                 return QString("\"CREATE\" did not lay 2 x 4 frames");
             coverByDragging(f, 176, 88, 220, 132);  // one ball
             return f.model.current().frameCount > 8 ? QString() : "\"Select region and cover with sprites\" laid no frame";
         }},
        {"rules.png",
         [&](TForm1& f) {
             f.designer->PickColorsAutomatically(2);  // "Pick colors automatically" > "For all sprites"
             f.document.edit(Change::Selection, [](Session& work) { work.model.state.selectedFrame = 0; });  // the first ball's
             return f.model.frame(0).pcColor1 != f.model.frame(1).pcColor1 || f.model.frame(0).pcColor1 != 0
                        ? QString()
                        : "\"Pick colors automatically\" set no colour";
         }},
        {"colortable.png",
         [&](TForm1& f) {
             f.designer->EditC64Colorstable1Click();
             return f.designer->c64ColorsTable->isVisible() ? QString() : "\"Edit C64 Colors table\" opened no panel";
         }},
        {"store.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "Button34")->click();  // "Cancel"
             control<QPushButton>(&f, "Button11")->click();  // "Convert Object"
             return f.designer->storePanel->isVisible() ? QString() : "\"Convert Object\" opened no store options";
         }},
        {"zoom.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "bc_btnstore")->click();  // "Store Object"
             if (f.model.current().slotCount == 0)
                 return QString("\"Store Object\" stored no sprite");
             dialogs.openAnswers.push_back(largeFile);
             f.LoadBitmap1Click();
             if (f.session.picture.width() != largeWidth)
                 return QString("\"Load Bitmap..\" loaded no large sheet");
             f.designer->ReducePicture1Click();
             choose(control<QComboBox>(&f, "rp_dither"), "Ordered 4x4");
             control<QPushButton>(&f, "rp_reduce")->click();
             const int framesBefore = f.model.current().frameCount;
             coverByDragging(f, 848, 546, 892, 590);  // the ball at (870, 568), far out on the sheet
             choose(control<QComboBox>(&f, "cb_CanvasZoom"), "4x");
             control<QCheckBox>(&f, "cb_CanvasGrid")->setChecked(true);
             f.designer->canvas->scrollTo(4 * (870 - 50), 4 * (568 - 50));
             const CanvasView& view = f.designer->canvas->view();
             if (f.model.current().frameCount == framesBefore)
                 return QString("the cover region far out on the large sheet laid no frame");
             return view.zoom == 4 && view.scrollX == 4 * 820 ? QString() : "the canvas did not zoom to 4x and scroll";
         }},
        {"objects.png",
         [&](TForm1& f) {
             dialogs.saveChangesAnswers.push_back(SaveChoice::Discard);
             f.OpenExample1Click();
             choose(control<QComboBox>(&f, "cb_CanvasZoom"), "1x");  // the whole example, as it opens at start
             control<QCheckBox>(&f, "cb_CanvasGrid")->setChecked(false);
             return f.model.state.objectCount >= 2 ? QString() : "\"Open Example\" opened no example";
         }},
        {"browser.png",
         [&](TForm1& f) {
             page(f.browser);
             control<QPushButton>(&f, "Button4")->click();  // "Show"
             return f.model.current().slotCount > 0 ? QString() : "the example's current object has no stored sprite";
         }},
        {"bank.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "Button7")->click();  // "Show bank"
             return QString();
         }},
        {"editor.png",
         [&](TForm1& f) {
             page(f.editor);
             control<QSlider>(&f, "TrackBar1")->setValue(8);
             // A stroke of the multicolour yellow across the character's neck (8 x 8 screen pixels a sprite pixel).
             ZoomSheet& sheet = *f.editor->zoomSheet;
             const SpriteData before = f.model.bank.spriteOf(0);
             QTest::mousePress(sheet.ed_colpalM, Qt::LeftButton, {}, QPoint(5 + 16 * 3 + 3, 5 + 16 * 1 + 3));
             QTest::mousePress(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(6 * 8 + 3, 15 * 8 + 3));
             for (int x = 6 * 8; x <= 18 * 8; x += 4)
                 QTest::mouseMove(sheet.oe_zoom, QPoint(x + 3, 15 * 8 + 3));
             QTest::mouseRelease(sheet.oe_zoom, Qt::LeftButton, {}, QPoint(18 * 8 + 3, 15 * 8 + 3));
             return f.model.bank.spriteOf(0) != before ? QString() : "a stroke in the zoom editor changed no pixel";
         }},
        {"animation.png",
         [&](TForm1& f) {
             page(f.animationPage);
             f.animationPage->an_addall->click();  // "Add all objects in order"
             return !f.session.sequence.steps.empty() ? QString() : "\"Add all objects in order\" added no step";
         }},
        {"c64preview.png",
         [&](TForm1& f) {
             page(f.browser);
             f.startDirectory = displayers.toStdString();
             control<QPushButton>(&f, "bc_c64preview")->click();  // "Preview on C64"
             preview = openedPreview();
             if (!preview)
                 return QString("\"Preview on C64\" opened no window");
             preview->advance(100);
             wait(50);
             otherPicture = preview->grab().toImage();
             preview->close();
             return QString();
         }},
        {"fonts.png",
         [&](TForm1& f) {
             control<QComboBox>(&f, "ed_ObNumber")->setCurrentIndex(1);  // the example's font
             control<QPushButton>(&f, "Button4")->click();                // "Show"
             control<QPushButton>(&f, "Button30")->click();               // "Save as FONTs"
             control<QPushButton>(&f, "Button27")->click();  // the fonts preview
             return QString();
         }},
        {"sheet.png",
         [&](TForm1& f) {
             control<QPushButton>(&f, "Button28")->click();  // closes the fonts panel
             const QString sheet = home.filePath("sheet.png");
             dialogs.saveAnswers.push_back(sheet);
             control<QAction>(&f, "ob_png_sheet4")->trigger();  // "Save as PNG" > "Sprite sheet at 4x..."
             otherPicture = QImage(sheet);
             return otherPicture.isNull() ? QString("\"Sprite sheet at 4x...\" wrote no picture") : QString();
         }},
        {"tables.png",
         [&](TForm1& f) {
             page(f.tableGenerator);
             f.tableGenerator->btn_Gen->click();  // "Generate table"
             return f.session.tables[0].length > 0 ? QString() : "\"Generate table\" made no values";
         }},
        {"tables-animation.png",
         [&](TForm1& f) {
             control<QCheckBox>(&f, "fg_cbanim")->setChecked(true);
             wait(400);
             return QString();
         }},
        {"workshop.png",
         [&](TForm1& f) {
             page(f.workshop);
             TableWorkshopPage& workshop = *f.workshop;
             workshop.Button41->click();  // "START"
             workshop.Image18MouseDown(10, 120);
             for (int x = 10; x < 370; ++x)
                 workshop.Image18MouseMove(x, 120 - static_cast<int>(80 * std::sin((x - 10) / 57.0)));
             workshop.Image18MouseUp();
             workshop.Button41->click();  // "STOP"
             return workshop.Button41->text() == "START" ? QString() : "\"STOP\" did not end the recording";
         }},
    };
    for (const Step& step : steps) {
        otherPicture = QImage();
        QString problem;
        try {
            problem = step.perform(form);
        } catch (const MissingControl& missing) {
            problem = "the window has no control " + missing.name;
        }
        if (!problem.isEmpty() || !dialogs.errors.isEmpty()) {
            std::fprintf(stderr, "zorp_manual_pictures: %s: %s\n", step.picture,
                         qPrintable(problem.isEmpty() ? dialogs.errors.join("; ") : problem));
            return 1;
        }
        QCoreApplication::processEvents();
        const QImage picture = otherPicture.isNull() ? form.grab().toImage() : otherPicture;
        if (!picture.save(out.filePath(step.picture))) {
            std::fprintf(stderr, "zorp_manual_pictures: cannot write %s\n", qPrintable(out.filePath(step.picture)));
            return 1;
        }
    }
    return 0;
}
