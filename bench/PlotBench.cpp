// "Draw function" with the default formula on the page's 320 x 200 plot: analysis, 640 evaluations, drawing.
#include "plot/Wykres.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The plot draws its label with a font, which needs an application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zorp_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

void BM_PlotDefaultFormula(benchmark::State& state)
{
    ensureApplication();
    zorp::TWykres plot(nullptr, "Wykres1", QRect(0, 0, 320, 200));
    const zorp::PlotSettings settings;  // the default formula over -6..3.14
    plot.show(settings);
    for (auto _ : state) {
        zorp::Canvas canvas = plot.canvas();
        canvas.fillRect(QRect(0, 0, 320, 200));
        plot.PokazWykres();
        benchmark::DoNotOptimize(plot.picture().constBits());
    }
}
BENCHMARK(BM_PlotDefaultFormula)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same two passes without a picture: the evaluator's share of the drawing.
void BM_PlotDefaultFormulaRows(benchmark::State& state)
{
    zorp::PlotModel plot;
    plot.Analyse(zorp::PlotModel::DefaultFormula);
    for (auto _ : state)
        benchmark::DoNotOptimize(plot.computeRows(plot.evaluatorState().rewrittenForm, -6.0, 3.14, 320, 200));
}
BENCHMARK(BM_PlotDefaultFormulaRows)->Unit(benchmark::kMillisecond);

}  // namespace
