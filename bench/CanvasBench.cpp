// The designer canvas at pointer rate: a full overlay repaint and one accepted drag step, both with 250 frames;
// and the zoomed view of the largest picture: a repaint at 4x, a wheel step of scrolling and a zoom from 1x to 8x,
// each painted as the window paints it.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "model/Frames.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

using namespace zorp;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "zorp_bench";
    static char* argv[] = {name, nullptr};
    // The undo benchmarks may have made the one application object already. It is kept to the end: Qt's own
    // statics are gone when exit handlers run.
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *qApp;
}

// The main window shown over a noisy picture with 250 frames: 249 tiled from the top-left, the last one alone below.
TForm1& windowWith250Frames()
{
    application();
    // Like the application object, the window lives to the end of the process.
    static TForm1* form = [] {
        auto made = std::make_unique<TForm1>();
        QImage picture(450, 450, QImage::Format_RGB32);
        std::mt19937 random(11);
        const QRgb colours[4] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int y = 0; y < 450; ++y)
            for (int x = 0; x < 450; ++x)
                picture.setPixel(x, y, colours[random() % 4]);
        made->designer->SetPicture(picture);
        SpriteModel& model = made->model;
        model.current().frameCount = 0;
        for (int i = 0; i < 249; ++i)
            CreateSprite(model, (i % 18) * 24, (i / 18) * 21, FrameDefaults{});
        CreateSprite(model, 300, 400, FrameDefaults{});
        for (int i = 0; i < 250; ++i) {
            model.frame(i).pcColor1 = 0x0000FF;
            model.frame(i).mode = i % 2;
        }
        made->show();
        QApplication::processEvents();
        return made.release();
    }();
    return *form;
}

void BM_CanvasRepaint250Frames(benchmark::State& state)
{
    TForm1& form = windowWith250Frames();
    form.model.state.selectedFrame = 17;
    for (auto _ : state) {
        form.designer->ShowSprites();
        benchmark::DoNotOptimize(form.designer->canvas->Image2->picture().constBits());
    }
}
BENCHMARK(BM_CanvasRepaint250Frames)->Unit(benchmark::kMillisecond);

void BM_DragStep250Frames(benchmark::State& state)
{
    TForm1& form = windowWith250Frames();
    DesignerCanvas* canvas = form.designer->canvas;
    canvas->setCursorPos = [](QPoint) {};
    form.designer->editorOptions->preventCollision->setChecked(true);  // every step runs the overlap test
    form.designer->editorOptions->lockMove->setChecked(false);
    canvas->Image2MouseDown(305, 405, Qt::LeftButton);  // frame 249, grabbed at (5, 5)
    int step = 0;
    for (auto _ : state) {
        const bool accepted = canvas->DragStep(305 + (step & 1), 405, false);
        benchmark::DoNotOptimize(accepted);
        ++step;
    }
    canvas->Image2MouseUp(305, 405, Qt::LeftButton);
    if (form.model.frame(249).x != 300 || form.model.state.selectedFrame != 249)
        state.SkipWithError("the drag did not move frame 249");
}
BENCHMARK(BM_DragStep250Frames)->Unit(benchmark::kMicrosecond);

// The main window over a 4096 x 4096 picture, its canvas grown to a 1280 x 1024 view, with 250 frames tiled where
// the view looks (about 150 of them show at 4x).
constexpr int ViewWidth = 1280, ViewHeight = 1024;
constexpr int FramesLeft = 1000, FramesTop = 1000;

TForm1& windowOver4096Picture()
{
    application();
    static TForm1* form = [] {
        auto made = std::make_unique<TForm1>();
        QImage picture(4096, 4096, QImage::Format_RGB32);
        std::mt19937 random(12);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
        }
        made->designer->SetPicture(picture);
        SpriteModel& model = made->model;
        model.current().frameCount = 0;
        for (int i = 0; i < 250; ++i)
            CreateSprite(model, FramesLeft + (i % 18) * 24, FramesTop + (i / 18) * 21, FrameDefaults{});
        model.state.selectedFrame = 17;
        made->show();
        DesignerCanvas* canvas = made->designer->canvas;
        canvas->setGeometry(0, 0, ViewWidth + canvas->verticalScrollBar()->sizeHint().width(),
                            ViewHeight + canvas->horizontalScrollBar()->sizeHint().height());
        QApplication::processEvents();
        return made.release();
    }();
    return *form;
}

// The view painted as the window paints it, into an image of its size: its layers, and the window background
// wherever they leave it showing. (The scroll bars are Qt's own widgets, painted by the style.)
void paintView(DesignerCanvas* canvas, QImage& screen)
{
    if (screen.size() != canvas->viewport()->size())
        screen = QImage(canvas->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    canvas->viewport()->render(&screen);
}

bool viewIs(benchmark::State& state, DesignerCanvas* canvas, QSize size)
{
    if (canvas->viewport()->size() == size)
        return true;
    state.SkipWithError("the view is not 1280 x 1024");
    return false;
}

// The canvas at 4x, scrolled to just above and left of the frames; nullptr (and the benchmark skipped) when the
// view has not the benchmark's size.
DesignerCanvas* viewAt4xOverTheFrames(benchmark::State& state)
{
    DesignerCanvas* canvas = windowOver4096Picture().designer->canvas;
    canvas->setZoom(4);
    canvas->scrollTo(FramesLeft * 4 - 40, FramesTop * 4 - 40);
    return viewIs(state, canvas, QSize(ViewWidth, ViewHeight)) ? canvas : nullptr;
}

void BM_CanvasRepaintZoom4(benchmark::State& state)
{
    DesignerCanvas* canvas = viewAt4xOverTheFrames(state);
    if (canvas == nullptr)
        return;
    QImage screen;
    for (auto _ : state) {
        canvas->ShowSprites();  // the overlay drawn again, as after any change of the frames
        paintView(canvas, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_CanvasRepaintZoom4)->Unit(benchmark::kMillisecond);

void BM_CanvasScrollStep(benchmark::State& state)
{
    DesignerCanvas* canvas = viewAt4xOverTheFrames(state);
    if (canvas == nullptr)
        return;
    QImage screen;
    const QPoint pointer(600, 500);
    int notch = -120;  // down, then up, and so on
    for (auto _ : state) {
        QWheelEvent wheel(QPointF(pointer), QPointF(canvas->viewport()->mapToGlobal(pointer)), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas->viewport(), &wheel);
        paintView(canvas, screen);
        benchmark::DoNotOptimize(screen.constBits());
        notch = -notch;
    }
    if (canvas->view().scrollY != FramesTop * 4 - 40 && canvas->view().scrollY != FramesTop * 4 - 40 + 60)
        state.SkipWithError("the wheel did not scroll by one step");
}
BENCHMARK(BM_CanvasScrollStep)->Unit(benchmark::kMillisecond);

void BM_CanvasZoomStep(benchmark::State& state)
{
    DesignerCanvas* canvas = windowOver4096Picture().designer->canvas;
    QImage screen;
    const QPoint pointer(700, 450);
    for (auto _ : state) {
        state.PauseTiming();
        canvas->setZoom(1);
        canvas->scrollTo(FramesLeft - 300, FramesTop - 200);
        paintView(canvas, screen);
        state.ResumeTiming();
        canvas->ZoomAbout(8, pointer);
        paintView(canvas, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    if (canvas->view().zoom != 8 || !viewIs(state, canvas, QSize(ViewWidth, ViewHeight)))
        state.SkipWithError("the view is not at 8x");
}
BENCHMARK(BM_CanvasZoomStep)->Unit(benchmark::kMillisecond);

}  // namespace
