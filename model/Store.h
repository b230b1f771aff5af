// Stores the current object's frames into the bank: lowest free slots in frame order, rectangle, relative positions.
#pragma once
#include "model/Conversion.h"
#include "model/SpriteModel.h"

namespace zorp {

struct StoreSettings {
    StoreOption option = StoreOption::CopyData;
    bool visibleLayersOnly = true;  // "Copy sprites from visible layers only"
};

// The lowest slot 0..254 not in use, else 255.
int FirstFreeSlot(const SpriteBank& bank);

// Converts and stores frames 0..frameCount-1 from the first free slot on; returns the number stored.
int CopyRange(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings);

// The frames a store of the current object converts, and the bank slots it may use: the free ones and the
// object's own.
int FramesToStore(const SpriteModel& model, const StoreSettings& settings);
int SlotsForStore(const SpriteModel& model);

// The whole store of the current object; the caller recounts the free slots afterwards. When the bank has
// fewer slots for it than frames to store (other objects hold the rest), nothing is stored or changed and it
// returns false: the search for a free slot would otherwise hand out slot 255 again and again, over another
// object's sprite.
bool CopyObject(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings);

// The drawing order of object `objectIndex`'s stored slots: "Layer 8" first, within a layer the most recently
// stored slot first. Returns how many of `order`'s entries it filled.
int LayerOrderOf(const SpriteModel& model, int objectIndex, std::array<uint8_t, 256>& order);

// Rebuilds layerOrder/layerRank of the current object.
void RebuildLayerOrder(SpriteModel& model);

}  // namespace zorp
