// Any picture with any reduce options comes down to palette colours only, and automatic rules over any frames
// give C64 colours 0..15 without reading outside the picture.
#include "designer/AutoRules.h"
#include "model/PictureBackground.h"
#include "model/Frames.h"
#include "model/ReducePicture.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < 13)
        return 0;
    auto take = [&](size_t at) { return static_cast<int>(data[at]); };
    const int width = 1 + take(0) % 96;
    const int height = 1 + take(1) % 96;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t at = 12 + (i * 3) % (size - 12);
        pixels[i] = 0xFF000000u | static_cast<uint32_t>(data[at]) << 16 |
                    static_cast<uint32_t>(data[(at + 1) % size]) << 8 | data[(at + 2) % size];
    }
    ReduceOptions options;
    options.palette = static_cast<PaletteChoice>(take(2) % PaletteChoiceCount);
    options.distance = static_cast<ColourDistance>(take(3) % 2);
    options.dither = static_cast<Dither>(take(4) % 5);
    options.strength = take(5) - 20;  // also outside 0..100
    options.multicolourPixels = take(6) & 1;
    std::vector<uint32_t> out(pixels.size());
    const std::vector<uint8_t> numbers =
        reducePicture(BitmapView{pixels.data(), width, height, width}, PixelView{out.data(), width, height, width}, options);
    const C64PaletteTable& palette = paletteColours(options.palette);
    for (size_t i = 0; i < out.size(); ++i)
        if (numbers[i] > 15 || pcFromArgb(out[i]) != palette[numbers[i]])
            std::abort();

    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    const int frameCount = 1 + take(7) % 12;
    for (int i = 0; i < frameCount; ++i) {
        const uint8_t* p = data + (i * 3) % (size - 3);
        const int n = CreateSprite(model, static_cast<int>(p[0] % 128) - 30, static_cast<int>(p[1] % 128) - 30, FrameDefaults{});
        if (n >= 0)
            model.frame(n).mode = p[2] & 1;
    }
    const BitmapView reduced{out.data(), width, height, width};
    const PcColor background = MostFrequentColour(reduced);
    const AutoRulesResult result =
        PickColorsAutomatically(model, reduced, AutoRulesFrames(model, AutoRulesTarget::All), background);
    // A shared multicolour is never the background.
    if (result.pairChosen && (result.pairPc[0] == background || result.pairPc[1] == background))
        std::abort();
    for (int i = 0; i < model.current().frameCount; ++i) {
        const DesignSprite& frame = model.frame(i);
        for (int c : {frame.c64Color1, frame.c64Color2, frame.c64Color3})
            if (c < 0 || c > 15)
                std::abort();
    }
    // On a reduced picture every chosen colour is a palette entry and keeps its own number.
    for (int i : result.changed)
        if (model.frame(i).c64Color1 != exactC64Colour(model.frame(i).pcColor1))
            std::abort();
    return 0;
}
