// The designer canvas at pointer rate: a full overlay repaint and one accepted drag step, both with 250 frames.
#include "app/uMain.h"
#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/EditorOptions.h"
#include "model/Frames.h"

#include <QApplication>
#include <QCheckBox>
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

}  // namespace
