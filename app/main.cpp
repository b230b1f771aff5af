// Starts ZORP: a command-line command runs without any window; otherwise the window module is loaded and runs the
// application object, the main window and the message loop.
#include "app/WindowMain.h"
#include "cli/CommandLine.h"

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
    if (const std::optional<int> status = zorp::RunCommandLine(argc, argv))
        return *status;
    // found through the program's run path: beside it in the build, in lib/zorp when installed; bound lazily,
    // as a library the program linked would be
    void* window = dlopen(zorp::WindowModuleName, RTLD_LAZY | RTLD_LOCAL);
    void* run = window != nullptr ? dlsym(window, zorp::RunWindowEntryName) : nullptr;
    if (run == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "zorp: cannot load the window (%s): %s\n", zorp::WindowModuleName, why ? why : "not found");
        return zorp::ExitFailed;
    }
    return reinterpret_cast<zorp::RunWindowEntry*>(run)(argc, argv);
}
