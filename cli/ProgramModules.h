// Loading the program's own modules (libzorp_window.so, libzorp_pictures.so): by full path from the program's
// folder (the build folder) or lib/zorp beside it (an install), never through a search path, so that nothing
// else on the system can stand in for them.
#pragma once
#include <string>

namespace zorp {

// The module's handle (dlopen with `flags`), or nullptr with the reason in `problem`.
void* LoadProgramModule(const char* name, int flags, std::string& problem);

}  // namespace zorp
