#include "cli/PictureStore.h"

#include "model/Frames.h"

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

}  // namespace

std::vector<int> StoreAgainFromPicture(SpriteModel& model, const std::vector<int>& objects, const BitmapView& previous,
                                       const BitmapView& picture, const StoreSettings& settings)
{
    const int current = model.state.currentObject;
    std::vector<int> replaced;
    for (const int o : objects) {
        model.state.currentObject = o;
        SpriteModel untouched = model;
        CopyObject(untouched, previous, settings);
        CheckFreeSprites(untouched);
        if (ShownSprites(untouched) != ShownSprites(model))
            replaced.push_back(o);
        CopyObject(model, picture, settings);
        CheckFreeSprites(model);
    }
    model.state.currentObject = current;
    return replaced;
}

}  // namespace zorp
