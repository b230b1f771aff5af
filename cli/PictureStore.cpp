#include "cli/PictureStore.h"

#include "model/Frames.h"
#include "model/Objects.h"

namespace zorp {

namespace {

// The sprite bytes the current object shows, in list order, each through its slot's dataIndex.
std::vector<SpriteData> ShownSprites(const SpriteModel& model)
{
    const SpriteObject& object = model.current();
    std::vector<SpriteData> sprites;
    for (int i = 0; i < object.slotCount; ++i)
        sprites.push_back(model.bank.spriteOf(object.slotList[static_cast<size_t>(i)]));
    return sprites;
}

void Store(SpriteModel& model, const BitmapView& picture, const StoreSettings& settings)
{
    StoreOrRefuse(model, picture, settings, RefusalNaming::NumberAndName);
    CheckFreeSprites(model);
}

}  // namespace

std::vector<int> StoreAgainFromPicture(SpriteModel& model, const BitmapView& previous, const BitmapView& picture,
                                       const StoreSettings& settings)
{
    const int current = model.state.currentObject;
    std::vector<int> replaced;
    for (int o = 0; o < model.state.objectCount; ++o) {
        if (model.objects[static_cast<size_t>(o)].slotCount == 0)
            continue;
        SwitchObject(model, o);
        SpriteModel untouched = model;
        if (CopyObject(untouched, previous, settings) && ShownSprites(untouched) != ShownSprites(model))
            replaced.push_back(o);
        Store(model, picture, settings);
    }
    SwitchObject(model, current);
    return replaced;
}

}  // namespace zorp
