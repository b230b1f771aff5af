// Test fixture: a start-up model whose current object holds hand-made stored sprites, and a displayer image.
#pragma once
#include "export/DisplayerImage.h"
#include "model/Frames.h"
#include "model/Store.h"
#include <vector>

namespace zorp::testing {

// A displayer image as a short displayer file leaves it: load address $HH00 and a JMP, then 0x01.
inline DisplayerImage shortDisplayer(uint8_t loadHigh)
{
    DisplayerImage image;
    image.fill(0x01);
    image[0] = 0x00;
    image[1] = loadHigh;
    image[2] = 0x4C;
    return image;
}

struct StoredSprite {
    int slot = 0;
    int x = 0;           // stored position, relative to the object rectangle
    int y = 0;
    int c64Color1 = 0;
    int c64Color2 = 0;
    int c64Color3 = 0;
    int mode = 0;        // 0 HiRes, 1 Multi
    SpriteData data{};
    int layer = 0;
};

// Sprite bytes with every pixel byte `pixels` and the colour byte `colour`.
inline SpriteData spriteBytes(uint8_t pixels, uint8_t colour)
{
    SpriteData data;
    data.fill(pixels);
    data[63] = colour;
    return data;
}

// Gives object `objectIndex` the sprites in list order (dataIndex = own slot) as its stored slots.
inline void storeSprites(SpriteModel& model, int objectIndex, const std::vector<StoredSprite>& sprites)
{
    SpriteObject& object = model.objects[static_cast<size_t>(objectIndex)];
    object.slotCount = static_cast<int>(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const StoredSprite& sprite = sprites[i];
        object.slotList[i] = static_cast<uint8_t>(sprite.slot);
        BankSlot& slot = model.slot(sprite.slot);
        slot.dataIndex = sprite.slot;
        slot.x = sprite.x;
        slot.y = sprite.y;
        slot.c64Color1 = sprite.c64Color1;
        slot.c64Color2 = sprite.c64Color2;
        slot.c64Color3 = sprite.c64Color3;
        slot.mode = sprite.mode;
        slot.layer = sprite.layer;
        slot.data = sprite.data;
    }
}

// Stores the sprites in list order (dataIndex = own slot), sets the rectangle corner, rebuilds the drawing order.
inline SpriteModel modelWith(const std::vector<StoredSprite>& sprites, int left = 0, int top = 0)
{
    SpriteModel model;
    ResetSpriteModel(model);
    SpriteObject& object = model.current();
    object.left = left;
    object.top = top;
    storeSprites(model, model.state.currentObject, sprites);
    RebuildLayerOrder(model);
    CheckFreeSprites(model);
    return model;
}

}  // namespace zorp::testing
