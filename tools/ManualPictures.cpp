// Makes the pictures of docs/manual.md by driving the real window offscreen through the manual's steps, one
// picture a step. A step that no longer does what the manual says ends the run with a message and status 1, so the
// test command notices when the window and the manual part.
//   zorp_manual_pictures OUTPUT_FOLDER
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "browser/AnimationPage.h"
#include "browser/BrowserPage.h"
#include "editor/EditorPage.h"
#include "support/ScriptedDialogs.h"
#include "tables/TableGeneratorPage.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

using namespace zorp;

namespace {

struct Step {
    const char* picture;                       // the file name in the output folder
    std::function<QString(TForm1&)> perform;   // does the step; an empty text when it did what the manual says
};

QImage windowPicture(TForm1& form)
{
    QCoreApplication::processEvents();
    return form.grab().toImage();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    ZorpApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zorp_manual_pictures OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "zorp_manual_pictures: cannot make %s\n", argv[1]);
        return 1;
    }

    ScriptedDialogs dialogs;
    TForm1 form;
    form.resize(form.sizeHint());
    form.show();
    auto page = [&form](QWidget* widget) { form.PageControl1->setCurrentWidget(widget); };

    const std::vector<Step> steps = {
        {"designer.png",
         [&](TForm1& f) {
             f.OpenExample1Click();
             return f.model.state.objectCount >= 2 ? QString() : "\"Open Example\" opened no example";
         }},
        {"browser.png",
         [&](TForm1& f) {
             page(f.browser);
             f.browser->Button4->click();  // "Show"
             return f.model.current().slotCount > 0 ? QString() : "the example's current object has no stored sprite";
         }},
        {"editor.png",
         [&](TForm1& f) {
             page(f.editor);
             return f.PageControl1->currentWidget() == f.editor ? QString() : "no zoom editor page";
         }},
        {"tables.png",
         [&](TForm1& f) {
             page(f.tableGenerator);
             f.tableGenerator->btn_Gen->click();  // "Generate table"
             return f.session.tables[0].length > 0 ? QString() : "\"Generate table\" made no values";
         }},
        {"animation.png",
         [&](TForm1& f) {
             page(f.animationPage);
             f.animationPage->an_addall->click();  // "Add all objects in order"
             return !f.session.sequence.steps.empty() ? QString() : "\"Add all objects in order\" added no step";
         }},
    };
    for (const Step& step : steps) {
        const QString problem = step.perform(form);
        if (!problem.isEmpty() || !dialogs.errors.isEmpty()) {
            std::fprintf(stderr, "zorp_manual_pictures: %s: %s\n", step.picture,
                         qPrintable(problem.isEmpty() ? dialogs.errors.join("; ") : problem));
            return 1;
        }
        if (!windowPicture(form).save(out.filePath(step.picture))) {
            std::fprintf(stderr, "zorp_manual_pictures: cannot write %s\n", qPrintable(out.filePath(step.picture)));
            return 1;
        }
    }
    return 0;
}
