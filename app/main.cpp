// Starts ZORP: a command-line command runs without any window; otherwise the window module is loaded and runs the
// application object, the main window and the message loop.
#include "app/WindowMain.h"
#include "cli/CommandLine.h"
#include "cli/ProgramModules.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

int main(int argc, char** argv)
{
    if (const std::optional<int> status = zorp::RunCommandLine(argc, argv))
        return *status;
    // bound lazily, as a library the program linked would be
    std::string problem;
    void* window = zorp::LoadProgramModule(zorp::WindowModuleName, RTLD_LAZY | RTLD_LOCAL, problem);
    void* run = window != nullptr ? dlsym(window, zorp::RunWindowEntryName) : nullptr;
    if (run == nullptr) {
        std::fprintf(stderr, "zorp: cannot load the window (%s): %s\n", zorp::WindowModuleName,
                     window != nullptr ? "it has no entry point" : problem.c_str());
        return zorp::ExitFailed;
    }
    return reinterpret_cast<zorp::RunWindowEntry*>(run)(argc, argv);
}
