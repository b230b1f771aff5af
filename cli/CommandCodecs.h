// PNG coding with libpng and GIF writing with giflib for the command line. The program does not link either
// library, so that a command that codes no picture (an export, --version) loads neither: they sit in a module of
// their own (libzorp_codecs.so beside the program, no Qt), loaded by the first command that needs one.
#pragma once
#include "c64run/C64Run.h"
#include "document/ProjectFile.h"
#include "document/Session.h"
#include <cstdint>
#include <vector>

namespace zorp {

struct GifInProgress;

// The project file's coder (projectPngCoder()) through the module; std::runtime_error when it cannot be loaded.
PngCoder CommandPngCoder();

// One PNG of the picture (EncodePicturePng()); std::runtime_error on failure.
std::vector<uint8_t> PictureToPng(const Picture& picture);

// C64GifWriter through the module; std::runtime_error on failure.
class CommandGif {
public:
    CommandGif(const C64PaletteTable& palette, int scale);
    ~CommandGif();
    CommandGif(const CommandGif&) = delete;
    CommandGif& operator=(const CommandGif&) = delete;

    void addFrame(const C64Frame& frame);
    std::vector<uint8_t> finish();

private:
    GifInProgress* gif_;
};

}  // namespace zorp
