// Any picture up to 450 x 450 with any frame and rule colours converts without reading outside the picture, to the
// same bytes as a plain pixel-by-pixel reading of the sprite layout (each way of comparing pixels), and the store
// puts each frame's bytes and flags into its slot.
#include "model/Conversion.h"
#include "model/Frames.h"
#include "model/Store.h"

#include <cstring>
#include <vector>

namespace {

zorp::SpriteData plainConversion(const zorp::DesignSprite& f, const zorp::BitmapView& v)
{
    zorp::SpriteData d{};
    for (int r = 0; r < zorp::SpriteHeight; ++r)
        for (int c = 0; c < zorp::SpriteWidth; ++c) {
            const zorp::PcColor a = v.pixel(f.x + c, f.y + r);
            if (f.mode == 0) {
                if (a == f.pcColor1)
                    d[static_cast<size_t>(3 * r + c / 8)] |= static_cast<uint8_t>(0x80 >> (c % 8));
            } else if (c % 2 == 0) {
                const zorp::PcColor b = v.pixel(f.x + c + 1, f.y + r);
                const int pair = (a == f.pcColor1 || b == f.pcColor1)   ? 2
                                 : (a == f.pcColor2 || b == f.pcColor2) ? 3
                                 : (a == f.pcColor3 || b == f.pcColor3) ? 1
                                                                        : 0;
                d[static_cast<size_t>(3 * r + c / 8)] |= static_cast<uint8_t>(pair << (6 - (c % 8)));
            }
        }
    d[63] = static_cast<uint8_t>(f.c64Color1 + (f.mode ? 0x80 : 0));
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < 17)
        return 0;
    auto take = [&](size_t at) { return static_cast<int>(data[at]); };
    const int width = 1 + (take(0) | (take(1) << 8)) % 450;
    const int height = 1 + (take(2) | (take(3) << 8)) % 450;
    const uint32_t colours[4] = {0xFF000000u | (take(4) * 0x010203u), 0xFF000000u | (take(5) * 0x030201u), 0xFFFFFFFFu,
                                 0xFF000000u | (take(6) * 0x0101u)};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = colours[data[16 + i % (size - 16)] & 3];
    const BitmapView view{pixels.data(), width, height, width};

    SpriteModel model;
    ResetSpriteModel(model);
    model.current().frameCount = 0;
    const int frameCount = 1 + take(7) % 250;
    for (int i = 0; i < frameCount; ++i) {
        const uint8_t* p = data + (i * 5) % (size - 5);
        const int n = CreateSprite(model, static_cast<int>(p[0] * 2) - 40, static_cast<int>(p[1] * 2) - 40, FrameDefaults{});
        DesignSprite& frame = model.frame(n);
        frame.mode = p[2] & 1;
        frame.pcColor1 = pcFromArgb(colours[p[3] & 3]);
        frame.pcColor2 = pcFromArgb(colours[(p[3] >> 2) & 3]);
        frame.pcColor3 = (p[3] & 0x80) ? OutsidePicture : pcFromArgb(colours[(p[3] >> 4) & 3]);
        frame.c64Color1 = p[4] & 15;
        frame.layer = (p[4] >> 4) & 7;
    }
    model.layers.visible.fill(true);
    SetCompareWidth(4 << (take(10) % 3));
    for (int i = 0; i < model.current().frameCount; ++i)
        if (CopySprite(model.frame(i), view).data != plainConversion(model.frame(i), view))
            __builtin_trap();
    StoreSettings settings;
    settings.option = static_cast<StoreOption>(take(8) & 3);
    settings.visibleLayersOnly = take(9) & 1;
    const SpriteBank before = model.bank;
    if (CopyObject(model, view, settings)) {
        // each frame's slot holds its conversion under the option (every layer is visible)
        for (int i = 0; i < model.current().slotCount; ++i) {
            const int s = model.current().slotList[static_cast<size_t>(i)];
            const ConversionResult result = CopySprite(model.frame(i), view);
            const BankSlot& slot = model.slot(s);
            if (slot.data != SlotData(settings.option, result, model.frame(i).mode, before.bankSlots[static_cast<size_t>(s)].data) ||
                slot.emptyFlag != (result.status == ConversionStatus::Empty) || slot.fullFlag != (result.status == ConversionStatus::Full))
                __builtin_trap();
        }
    }
    CheckFreeSprites(model);
    if (model.bank.freeSlots != 256 - model.current().slotCount)
        __builtin_trap();
    return 0;
}
