// Starts ZORP: a command-line command runs without any window; otherwise the application object, the main
// window and the message loop.
#include "app/ZorpApplication.h"
#include "app/uMain.h"
#include "cli/CommandLine.h"

#include <QFile>

int main(int argc, char** argv)
{
    if (const std::optional<int> status = zorp::RunCommandLine(argc, argv))
        return *status;
    zorp::ZorpApplication app(argc, argv);
    const zorp::WindowArguments arguments = zorp::WindowArgumentsFrom(argc, argv);
    if (!arguments.ok)
        return zorp::ExitUsage;
    zorp::TForm1 form;
    form.show();
    if (!arguments.projectPath.empty())
        form.OpenProjectFile(QFile::decodeName(arguments.projectPath.c_str()));
    form.StartRecovery();
    return app.exec();
}
