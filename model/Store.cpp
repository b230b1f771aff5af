#include "model/Store.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace zorp {

namespace {

// The lowest free slot from `from` on (up to 254), else 255.
int FreeSlotFrom(const SpriteBank& bank, int from)
{
    for (int s = from; s < 255; ++s)
        if (bank.slotUsed[static_cast<size_t>(s)] == 0)
            return s;
    return 255;
}

}  // namespace

int FirstFreeSlot(const SpriteBank& bank) { return FreeSlotFrom(bank, 0); }

int CopyRange(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings)
{
    SpriteObject& object = model.current();
    // The usual store converts every frame straight into its slot's bytes, all frames in one go.
    const bool convertAll = settings.option == StoreOption::CopyData;
    std::array<const DesignSprite*, BankSlots> frames;
    std::array<SpriteData*, BankSlots> sprites;
    std::array<ConversionStatus, BankSlots> statuses;
    int s = FirstFreeSlot(model.bank);
    int count = 0;
    for (int i = 0; i < object.frameCount; ++i) {
        if (settings.visibleLayersOnly && !model.isVisible(i))
            continue;
        const DesignSprite& frame = model.frame(i);
        object.slotList[static_cast<size_t>(count)] = static_cast<uint8_t>(s);
        BankSlot& slot = model.slot(s);
        slot.dataIndex = s;
        static_cast<SpriteAttributes&>(slot) = frame;
        if (convertAll) {
            frames[static_cast<size_t>(count)] = &frame;
            sprites[static_cast<size_t>(count)] = &slot.data;
        } else {
            const ConversionResult result = CopySprite(frame, bitmap);
            slot.data = SlotData(settings.option, result, frame.mode, slot.data);
            statuses[static_cast<size_t>(count)] = result.status;
        }
        ++count;
        model.bank.slotUsed[static_cast<size_t>(s)] = 1;
        s = FreeSlotFrom(model.bank, s + 1);  // every slot below s was in use already
    }
    const auto stored = static_cast<size_t>(count);
    if (convertAll)
        ConvertSprites(std::span(frames).first(stored), bitmap, std::span(sprites).first(stored),
                       std::span(statuses).first(stored));
    for (size_t n = 0; n < stored; ++n) {
        BankSlot& slot = model.slot(object.slotList[n]);
        slot.emptyFlag = statuses[n] == ConversionStatus::Empty ? 1 : 0;
        slot.fullFlag = statuses[n] == ConversionStatus::Full ? 1 : 0;
    }
    object.slotCount = count;
    return count;
}

int LayerOrderOf(const SpriteModel& model, int objectIndex, std::array<uint8_t, 256>& order)
{
    // Two passes instead of one per layer: count each layer's slots, then place them from the back of the list.
    const SpriteObject& object = model.objects[static_cast<size_t>(objectIndex)];
    auto layerOf = [&](int i) { return model.slot(object.slotList[static_cast<size_t>(i)]).layer; };
    std::array<int, LayerCount> next{};
    for (int i = 0; i < object.slotCount; ++i)
        if (const int layer = layerOf(i); layer >= 0 && layer < LayerCount)
            ++next[static_cast<size_t>(layer)];
    int n = 0;
    for (int layer = LayerCount - 1; layer >= 0; --layer) {
        const int count = next[static_cast<size_t>(layer)];
        next[static_cast<size_t>(layer)] = n;
        n += count;
    }
    for (int i = object.slotCount - 1; i >= 0; --i)
        if (const int layer = layerOf(i); layer >= 0 && layer < LayerCount)
            order[static_cast<size_t>(next[static_cast<size_t>(layer)]++)] = object.slotList[static_cast<size_t>(i)];
    return n;
}

void RebuildLayerOrder(SpriteModel& model)
{
    const int n = LayerOrderOf(model, model.state.currentObject, model.layerOrder);
    for (int i = 0; i < n; ++i)
        model.layerRank[model.layerOrder[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
}

int FramesToStore(const SpriteModel& model, const StoreSettings& settings)
{
    int count = 0;
    for (int i = 0; i < model.current().frameCount; ++i)
        if (!settings.visibleLayersOnly || model.isVisible(i))
            ++count;
    return count;
}

int SlotsForStore(const SpriteModel& model)
{
    std::array<uint8_t, BankSlots> used = model.bank.slotUsed;
    const SpriteObject& object = model.current();
    for (int i = 0; i < object.slotCount; ++i)
        used[object.slotList[static_cast<size_t>(i)]] = 0;
    return static_cast<int>(std::count(used.begin(), used.end(), 0));
}

bool CopyObject(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings)
{
    if (FramesToStore(model, settings) > SlotsForStore(model))
        return false;
    SpriteObject& object = model.current();
    for (int i = 0; i < object.slotCount; ++i)
        model.bank.slotUsed[object.slotList[static_cast<size_t>(i)]] = 0;
    CopyRange(model, bitmap, settings);
    RebuildLayerOrder(model);

    // The rectangle starts from (1000, 1000), as an object stored with no sprite shows it; a stored sprite further
    // out than that (on a large picture) is the rectangle's corner itself.
    int left = 1000, top = 1000, right = 0, bottom = 0;
    if (object.slotCount > 0) {
        left = std::numeric_limits<int>::max();
        top = std::numeric_limits<int>::max();
    }
    for (int i = 0; i < object.slotCount; ++i) {
        const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        left = std::min(left, slot.x);
        top = std::min(top, slot.y);
        right = std::max(right, slot.x);
        bottom = std::max(bottom, slot.y);
    }
    object.left = left;
    object.top = top;
    object.right = right + SpriteWidth;
    object.bottom = bottom + SpriteHeight;
    for (int i = 0; i < object.slotCount; ++i) {
        BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        slot.x -= left;
        slot.y -= top;
    }
    for (int s = 0; s < 255; ++s)
        model.spriteEditState[static_cast<size_t>(s)] = SpriteEditState::Editable;
    return true;
}

void StoreOrRefuse(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings, RefusalNaming naming)
{
    if (CopyObject(model, bitmap, settings))
        return;
    const std::string object = naming == RefusalNaming::NumberAndName
                                   ? " for object " + std::to_string(model.state.currentObject + 1) + " \"" +
                                         model.current().name + "\": it needs "
                                   : ": the object needs ";
    throw StoreRefused("Not enough free sprites in the bank" + object + std::to_string(FramesToStore(model, settings)) +
                       ", " + std::to_string(SlotsForStore(model)) + " are free for it.");
}

}  // namespace zorp
