/*
 * Converts a project's stored objects again from a picture and reports what did not match. The
 * store works on the model's current object, so StoreAgainFromPicture switches to each stored
 * object in turn and back at the end; the unmatched pixels are gathered without changing the
 * model.
 */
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

// If a store is refused, the exception leaves the loop before the last SwitchObject: earlier
// objects are already replaced and the model is not switched back.
std::vector<int> StoreAgainFromPicture(SpriteModel& model, const BitmapView& previous, const BitmapView& picture,
                                       const StoreSettings& settings)
{
    const int current = model.state.currentObject;
    std::vector<int> replaced;
    for (int o = 0; o < model.state.objectCount; ++o) {
        if (model.objects[static_cast<size_t>(o)].slotCount == 0)
            continue;
        SwitchObject(model, o);
        // The comparison has to come before Store, which overwrites the edits it looks for. The
        // copy is stored from the previous picture; if that fails, the object is not reported.
        SpriteModel untouched = model;
        if (CopyObject(untouched, previous, settings) && ShownSprites(untouched) != ShownSprites(model))
            replaced.push_back(o);
        Store(model, picture, settings);
    }
    SwitchObject(model, current);
    return replaced;
}

std::vector<ObjectUnmatched> UnmatchedOfStoredObjects(const SpriteModel& model, const BitmapView& picture,
                                                      PcColor background, const StoreSettings& settings)
{
    std::vector<ObjectUnmatched> objects;
    // Empty objects are skipped, so each entry carries its object's index: with objects 0 and 2
    // stored, the second entry is for object 2.
    for (int o = 0; o < model.state.objectCount; ++o)
        if (model.objects[static_cast<size_t>(o)].slotCount > 0)
            objects.push_back({o, UnmatchedPixels(model, o, picture, background, settings.visibleLayersOnly)});
    return objects;
}

std::string UnmatchedLine(const SpriteModel& model, const ObjectUnmatched& object)
{
    const std::string text = UnmatchedText(object.frames);
    return "object " + std::to_string(object.object + 1) + " \"" + model.objects[static_cast<size_t>(object.object)].name +
           "\": " + (text.empty() ? "every pixel matched a colour rule" : text);
}

}  // namespace zorp
