#include "model/Frames.h"

#include <string>

namespace zorp {

int CreateSprite(SpriteModel& model, int x, int y, const FrameDefaults& defaults)
{
    SpriteObject& object = model.current();
    if (object.frameCount >= FramesPerObject)
        return -1;
    const int i = object.frameCount;
    ++object.frameCount;
    DesignSprite& frame = model.frame(i);
    frame.x = x;
    frame.y = y;
    if (defaults.autoCopyColors && i > 0) {
        frame.pcColor1 = model.frame(i - 1).pcColor1;
        frame.c64Color1 = model.frame(i - 1).c64Color1;
    } else {
        frame.pcColor1 = model.state.lastPickedColor;
        frame.c64Color1 = model.state.lastC64Color;
    }
    // The C64 shows pair %01 (rule 3) from $D025 and pair %11 (rule 2) from $D026.
    frame.pcColor3 = defaults.d025Pc;
    frame.pcColor2 = defaults.d026Pc;
    frame.c64Color3 = defaults.d025C64;
    frame.c64Color2 = defaults.d026C64;
    frame.layer = model.layers.current;
    frame.mode = 0;
    object.frameList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    ChangeOrder(model, i);
    return i;
}

bool DeleteLastSprite(SpriteModel& model)
{
    SpriteObject& object = model.current();
    if (object.frameCount <= 0)
        return false;
    --object.frameCount;
    model.state.selectedFrame = -1;
    return true;
}

bool DelAllSprites(SpriteModel& model)
{
    SpriteObject& object = model.current();
    if (object.frameCount < 2)
        return false;
    object.frameCount = 0;
    model.state.selectedFrame = -1;
    return true;
}

bool Create_Object(SpriteModel& model)
{
    if (model.state.objectCount >= MaxObjects)
        return false;
    const int index = model.state.objectCount;
    ++model.state.objectCount;
    model.state.currentObject = index;
    SpriteObject& object = model.objects[static_cast<size_t>(index)];
    object.name = "New Object " + std::to_string(index + 1);
    object.frameCount = 9;
    object.slotCount = 0;
    model.state.selectedFrame = -1;
    for (int i = 0; i < 255; ++i)
        model.frameDepth[static_cast<size_t>(i)] = i;
    for (int i = 0; i < 9; ++i) {
        object.frameList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        DesignSprite& frame = model.frame(i);
        frame.x = (i % 3) * SpriteWidth;
        frame.y = (i / 3) * SpriteHeight;
        frame.layer = 0;
    }
    model.layerRank.fill(0);
    model.layerOrder.fill(0);
    return true;
}

void CheckFreeSprites(SpriteModel& model)
{
    model.bank.slotUsed.fill(0);
    model.bank.freeSlots = BankSlots;
    for (int o = 0; o < model.state.objectCount; ++o) {
        const SpriteObject& object = model.objects[static_cast<size_t>(o)];
        for (int i = 0; i < object.slotCount; ++i) {
            model.bank.slotUsed[object.slotList[static_cast<size_t>(i)]] = 1;
            --model.bank.freeSlots;
        }
    }
}

void ResetSpriteModel(SpriteModel& model)
{
    model = SpriteModel{};
    model.layers.visible.fill(false);
    model.layers.visible[0] = true;
    model.layers.current = 0;
    model.palette = makeC64Palette();
    Create_Object(model);
    model.state.selectedFrame = -1;
    CheckFreeSprites(model);
}

}  // namespace zorp
