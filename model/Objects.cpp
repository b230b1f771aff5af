#include "model/Objects.h"

#include "model/Frames.h"
#include "model/Store.h"

#include <algorithm>

namespace zorp {

namespace {

bool created(const SpriteModel& model, int index) { return index >= 0 && index < model.state.objectCount; }

// Object `index` becomes current with its kept frames in the frame array.
void bringIn(SpriteModel& model, int index)
{
    model.state.currentObject = index;
    std::vector<DesignSprite>& kept = model.otherFrames[static_cast<size_t>(index)];
    SpriteObject& object = model.current();
    object.frameCount = std::min(static_cast<int>(kept.size()), FramesPerObject);
    model.frames.fill(DesignSprite{});
    for (int i = 0; i < object.frameCount; ++i) {
        model.frames[static_cast<size_t>(i)] = kept[static_cast<size_t>(i)];
        object.frameList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    kept.clear();
    model.state.selectedFrame = -1;
    model.multiSelected.fill(0);
    for (int i = 0; i < 255; ++i)
        model.frameDepth[static_cast<size_t>(i)] = i;
    RebuildLayerOrder(model);
}

}  // namespace

std::vector<DesignSprite> FramesOf(const SpriteModel& model, int index)
{
    if (!created(model, index))
        return {};
    const int count = std::clamp(model.objects[static_cast<size_t>(index)].frameCount, 0, FramesPerObject);
    if (index == model.state.currentObject)
        return std::vector<DesignSprite>(model.frames.begin(), model.frames.begin() + count);
    std::vector<DesignSprite> frames = model.otherFrames[static_cast<size_t>(index)];
    frames.resize(static_cast<size_t>(count));
    return frames;
}

void SetFramesOf(SpriteModel& model, int index, const std::vector<DesignSprite>& frames)
{
    if (!created(model, index))
        return;
    const int count = std::min(static_cast<int>(frames.size()), FramesPerObject);
    SpriteObject& object = model.objects[static_cast<size_t>(index)];
    object.frameCount = count;
    for (int i = 0; i < count; ++i)
        object.frameList[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    if (index == model.state.currentObject)
        std::copy(frames.begin(), frames.begin() + count, model.frames.begin());
    else
        model.otherFrames[static_cast<size_t>(index)].assign(frames.begin(), frames.begin() + count);
}

bool SwitchObject(SpriteModel& model, int index)
{
    if (!created(model, index) || index == model.state.currentObject)
        return false;
    model.otherFrames[static_cast<size_t>(model.state.currentObject)] = FramesOf(model, model.state.currentObject);
    bringIn(model, index);
    return true;
}

bool CreateNewObject(SpriteModel& model)
{
    if (model.state.objectCount >= MaxObjects)
        return false;
    model.otherFrames[static_cast<size_t>(model.state.currentObject)] = FramesOf(model, model.state.currentObject);
    model.frames.fill(DesignSprite{});
    model.multiSelected.fill(0);
    model.objects[static_cast<size_t>(model.state.objectCount)] = SpriteObject{};
    Create_Object(model);
    model.otherFrames[static_cast<size_t>(model.state.currentObject)].clear();
    return true;
}

int DeleteObject(SpriteModel& model)
{
    const int count = model.state.objectCount;
    if (count < 2)
        return -1;
    const int deleted = model.state.currentObject;
    for (int k = deleted; k + 1 < count; ++k) {
        model.objects[static_cast<size_t>(k)] = model.objects[static_cast<size_t>(k + 1)];
        model.otherFrames[static_cast<size_t>(k)] = std::move(model.otherFrames[static_cast<size_t>(k + 1)]);
    }
    model.objects[static_cast<size_t>(count - 1)] = SpriteObject{};
    model.otherFrames[static_cast<size_t>(count - 1)].clear();
    model.state.objectCount = count - 1;
    bringIn(model, std::min(deleted, count - 2));
    CheckFreeSprites(model);
    return deleted;
}

}  // namespace zorp
