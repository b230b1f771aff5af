// An animated GIF of emulated C64 frames: one GIF frame a C64 frame, shown 1/50 s each, looping, in the 16
// colours of a palette, each pixel scale x scale.
#pragma once
#include "c64run/C64FramePicture.h"
#include "c64run/C64Run.h"
#include "export/Pictures.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace zorp {

class C64GifWriter {
public:
    // Starts the file; the scale is 1 to 4. Throws std::runtime_error when giflib fails.
    C64GifWriter(const C64PaletteTable& palette, int scale);
    ~C64GifWriter();
    C64GifWriter(const C64GifWriter&) = delete;
    C64GifWriter& operator=(const C64GifWriter&) = delete;

    void addFrame(const C64Frame& frame);
    // The whole file, once every frame is in.
    std::vector<uint8_t> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace zorp
