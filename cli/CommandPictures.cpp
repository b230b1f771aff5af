#include "cli/CommandPictures.h"

#include "cli/PicturesModule.h"

#include <dlfcn.h>
#include <stdexcept>

namespace zorp {

namespace {

// The module's entry point, loaded on first use (found through the program's run path).
template <typename Function>
Function* entry(const char* name)
{
    static void* module = dlopen(PicturesModuleName, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("Cannot load ") + PicturesModuleName + ": " + (why ? why : "not found"));
    }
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
