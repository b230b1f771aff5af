// Undo on the largest session (250 frames, all 256 slots, a 450 x 450 picture, six tables of 1024 entries):
// recording a store, undoing and redoing it with the refresh of the shown page, and what 1000 steps hold.
#include "app/uMain.h"
#include "document/History.h"
#include "model/Frames.h"
#include "model/Store.h"
#include "tests/document/ProjectFixture.h"
#include "widgets/UndoController.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zorp;

// What a store from a changed picture changes: every slot's bytes and the frames' positions.
void StoreAgain(Session& session, int round)
{
    for (int s = 0; s < BankSlots; ++s)
        session.model.slot(s).data[static_cast<size_t>(round % 63)] ^= 0xFF;
    for (int f = 0; f < 250; ++f)
        session.model.frame(f).x ^= 1;
}

void BM_UndoRecordStore250(benchmark::State& state)
{
    Session session = LargestSession();
    History history(session);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StoreAgain(session, round++);
        state.ResumeTiming();
        history.record(session, "Store Object");
    }
}
BENCHMARK(BM_UndoRecordStore250)->Unit(benchmark::kMillisecond);

// 1000 stores of the largest session: the memory the history holds, in MB.
void BM_UndoHistory1000Stores(benchmark::State& state)
{
    for (auto _ : state) {
        Session session = LargestSession();
        History history(session);
        for (int round = 0; round < 1000; ++round) {
            StoreAgain(session, round);
            history.record(session, "Store Object");
        }
        state.counters["MB"] = static_cast<double>(history.bytes()) / (1024.0 * 1024.0);
        state.counters["steps"] = static_cast<double>(history.stepCount());
    }
}
BENCHMARK(BM_UndoHistory1000Stores)->Unit(benchmark::kMillisecond)->Iterations(1);

// The benchmarks' one application object (the canvas benchmarks may have made it already).
void Application()
{
    static int argc = 1;
    static char name[] = "zorp_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);  // kept to the end: Qt's own statics are gone when exit handlers run
}

// One undo and one redo (so twice the time of either) of a store of the largest session, each with the refresh of the shown page.
void BM_UndoRedoStore250(benchmark::State& state)
{
    Application();
    TForm1 form;
    form.Timer1->stop();
    form.Timer2->stop();
    form.session = LargestSession();
    form.undo->reset();
    StoreAgain(form.session, 1);
    form.undo->name("Store Object");
    form.undo->commit();
    form.PageControl1->setCurrentIndex(static_cast<int>(state.range(0)));
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.undo->Undo1Click();
        QApplication::processEvents();  // the page's repaint
        form.undo->Redo1Click();
        QApplication::processEvents();
    }
    state.SetLabel(form.PageControl1->currentWidget()->objectName().toStdString());
}
BENCHMARK(BM_UndoRedoStore250)->Unit(benchmark::kMillisecond)->DenseRange(0, 5);

}  // namespace
