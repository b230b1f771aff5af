/*
 * Forwards picture reading and PNG coding to functions looked up by name in a separately loaded
 * module. Both public functions go through entry, which loads the module and finds the symbol, and
 * both turn a false result with its message into an exception.
 */
#include "cli/CommandPictures.h"

#include "cli/PicturesModule.h"
#include "cli/ProgramModules.h"

#include <dlfcn.h>
#include <stdexcept>

namespace zorp {

namespace {

// The module's entry point; the module is loaded on first use.
template <typename Function>
Function* entry(const char* name)
{
    // The statics belong to one instantiation of the template, so a failed load is remembered:
    // later calls for the same Function throw the same text without trying again.
    static std::string problem;
    static void* module = LoadProgramModule(PicturesModuleName, RTLD_NOW | RTLD_LOCAL, problem);
    if (module == nullptr)
        throw std::runtime_error(std::string("Cannot load ") + PicturesModuleName + ": " + problem);
    void* found = dlsym(module, name);
    if (found == nullptr)
        throw std::runtime_error(std::string(PicturesModuleName) + " has no " + name);
    return reinterpret_cast<Function*>(found);
}

}  // namespace

Picture LoadPictureForCommand(const std::string& path)
{
    Picture picture;
    std::string problem;
    if (!entry<LoadPictureEntry>(LoadPictureEntryName)(path, picture, problem))
        throw std::runtime_error(problem);
    return picture;
}

std::vector<uint8_t> PngBytesForCommand(const PixelImage& image)
{
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!entry<PngBytesEntry>(PngBytesEntryName)(image, bytes, problem))
        throw std::runtime_error(problem);
    return bytes;
}

}  // namespace zorp
