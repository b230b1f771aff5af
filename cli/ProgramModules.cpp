/*
 * Tries two folders worked out from the running executable, its own and then lib/zorp under that
 * folder's parent, and opens the module from the first that holds a file of the given name.
 */
#include "cli/ProgramModules.h"

#include <dlfcn.h>
#include <filesystem>

namespace zorp {

void* LoadProgramModule(const char* name, int flags, std::string& problem)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        problem = "the program's own folder is unknown: " + error.message();
        return nullptr;
    }
    problem.clear();
    for (const fs::path& folder : {program.parent_path(), program.parent_path().parent_path() / "lib" / "zorp"}) {
        const fs::path path = folder / name;
        if (!fs::exists(path, error))
            continue;
        // A file that exists but cannot be loaded ends the search with its reason; the second
        // folder is not tried.
        if (void* module = dlopen(path.c_str(), flags))
            return module;
        // dlerror hands out its text once and then clears it, so the text is kept before the null
        // test.
        const char* why = dlerror();
        problem = why ? why : ("cannot load " + path.string());
        return nullptr;
    }
    problem = std::string(name) + " is neither beside " + program.string() + " nor in " +
              (program.parent_path().parent_path() / "lib" / "zorp").string();
    return nullptr;
}

}  // namespace zorp
