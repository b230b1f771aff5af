#include "app/WindowMain.h"

#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "cli/CommandLine.h"

#include <QFile>
#include <type_traits>

extern "C" int zorpRunWindow(int argc, char** argv)
{
    zorp::ZorpApplication app(argc, argv);
    const zorp::WindowArguments arguments = zorp::WindowArgumentsFrom(argc, argv);
    if (!arguments.ok)
        return zorp::ExitUsage;
    zorp::TForm1 form;
    form.RestoreWindowSize();
    form.show();
    if (!arguments.projectPath.empty())
        form.OpenProjectFile(QFile::decodeName(arguments.projectPath.c_str()));
    form.StartRecovery();
    return app.exec();
}

static_assert(std::is_same_v<decltype(zorpRunWindow), zorp::RunWindowEntry>);
