#include "model/SpriteDrawing.h"

namespace zorp {

void EdShowSprite(PixelView view, const SpriteModel& model, int attributeSlot, int dataSlot, int x0, int y0, bool black)
{
    const BankSlot& attributes = model.slot(attributeSlot);
    const SpriteData& data = model.slot(dataSlot).data;
    auto colour = [&](int index) { return model.palette[static_cast<size_t>(index & 15)]; };
    const PcColor spriteColour = black ? 0x000000 : colour(attributes.c64Color1);
    for (int r = 0; r < SpriteHeight; ++r) {
        for (int k = 0; k < 3; ++k) {
            const uint8_t byte = data[static_cast<size_t>(3 * r + k)];
            if (byte == 0)
                continue;
            if (attributes.mode == 0) {
                for (int c = 0; c < 8; ++c)
                    if (byte & (0x80 >> c))
                        view.setPc(x0 + 8 * k + c, y0 + r, spriteColour);
                continue;
            }
            for (int q = 0; q < 4; ++q) {
                const int pair = (byte >> (6 - 2 * q)) & 3;
                if (pair == 0)
                    continue;
                const PcColor pc = pair == 2 ? spriteColour : pair == 3 ? colour(attributes.c64Color2) : colour(attributes.c64Color3);
                view.setPc(x0 + 8 * k + 2 * q, y0 + r, pc);
                view.setPc(x0 + 8 * k + 2 * q + 1, y0 + r, pc);
            }
        }
    }
}

}  // namespace zorp
