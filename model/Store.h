// Stores the current object's frames into the bank: lowest free slots in frame order, rectangle, relative positions.
#pragma once
#include "model/Conversion.h"
#include "model/SpriteModel.h"
#include <stdexcept>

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

// A store the bank has no room for: "Not enough free sprites in the bank", the frames the object needs and the
// slots free for it.
class StoreRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which object the refusal names: the window's store is of the object in view ("the object needs 7"); a store
// of every object says which one ("for object 2 "Ship": it needs 7").
enum class RefusalNaming { ObjectInView, NumberAndName };

// CopyObject of the current object; when the bank has too few slots for it, nothing is stored or changed and
// StoreRefused is thrown.
void StoreOrRefuse(SpriteModel& model, const BitmapView& bitmap, const StoreSettings& settings, RefusalNaming naming);

// The drawing order of object `objectIndex`'s stored slots: "Layer 8" first, within a layer the most recently
// stored slot first. Returns how many of `order`'s entries it filled.
int LayerOrderOf(const SpriteModel& model, int objectIndex, std::array<uint8_t, 256>& order);

// Rebuilds layerOrder/layerRank of the current object.
void RebuildLayerOrder(SpriteModel& model);

}  // namespace zorp
