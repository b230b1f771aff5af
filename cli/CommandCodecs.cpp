#include "cli/CommandCodecs.h"

#include "cli/CodecsModule.h"
#include "cli/ProgramModules.h"

#include <dlfcn.h>
#include <stdexcept>

namespace zorp {

namespace {

// The module's entry point; the module is loaded on first use.
template <typename Function>
Function* entry(const char* name)
{
    static std::string problem;
    static void* module = LoadProgramModule(CodecsModuleName, RTLD_NOW | RTLD_LOCAL, problem);
    if (module == nullptr)
        throw std::runtime_error(std::string("Cannot load ") + CodecsModuleName + ": " + problem);
    void* found = dlsym(module, name);
    if (found == nullptr)
        throw std::runtime_error(std::string(CodecsModuleName) + " has no " + name);
    return reinterpret_cast<Function*>(found);
}

std::vector<uint8_t> encoded(const Picture& picture, bool kept)
{
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!entry<EncodePngEntry>(EncodePngEntryName)(picture, kept, bytes, problem))
        throw std::runtime_error(problem);
    return bytes;
}

}  // namespace

PngCoder CommandPngCoder()
{
    PngCoder coder;
    coder.encode = [](const Picture& picture) { return encoded(picture, true); };
    coder.decode = [](const std::vector<uint8_t>& bytes) {
        std::optional<Picture> picture;
        std::string problem;
        if (!entry<DecodePngEntry>(DecodePngEntryName)(bytes, picture, problem))
            throw std::runtime_error(problem);
        return picture;
    };
    return coder;
}

std::vector<uint8_t> PictureToPng(const Picture& picture) { return encoded(picture, false); }

CommandGif::CommandGif(const C64PaletteTable& palette, int scale)
{
    std::string problem;
    gif_ = entry<GifStartEntry>(GifStartEntryName)(palette, scale, problem);
    if (gif_ == nullptr)
        throw std::runtime_error(problem);
}

CommandGif::~CommandGif()
{
    if (gif_ != nullptr) {
        std::vector<uint8_t> unused;
        std::string problem;
        entry<GifFinishEntry>(GifFinishEntryName)(gif_, unused, problem);
    }
}

void CommandGif::addFrame(const C64Frame& frame)
{
    std::string problem;
    if (!entry<GifAddEntry>(GifAddEntryName)(gif_, frame, problem)) {
        gif_ = nullptr;  // the module let it go
        throw std::runtime_error(problem);
    }
}

std::vector<uint8_t> CommandGif::finish()
{
    std::vector<uint8_t> bytes;
    std::string problem;
    GifInProgress* gif = gif_;
    gif_ = nullptr;
    if (!entry<GifFinishEntry>(GifFinishEntryName)(gif, bytes, problem))
        throw std::runtime_error(problem);
    return bytes;
}

}  // namespace zorp
