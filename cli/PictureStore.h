// Converting a project's stored objects again from a new picture, as a store in the window does.
#pragma once
#include "model/BitmapView.h"
#include "model/Store.h"
#include <vector>

namespace zorp {

// Stores every stored object (one with at least one stored sprite) again from `picture`, in object order, each
// with its own design frames, rules and layers and the store settings, exactly as "Store Object" does once the
// object is current, and recounts the free slots after each. The current object is the same afterwards.
// Returns the objects whose stored sprite bytes were not what a store from `previous` (the picture they were
// made from) gives: their zoom-editor edits are gone now. A store that keeps the sprite bytes ("Copy
// arrangement, attribs") replaces no edit. Throws StoreRefused when an object no longer fits in the bank.
std::vector<int> StoreAgainFromPicture(SpriteModel& model, const BitmapView& previous, const BitmapView& picture,
                                       const StoreSettings& settings);

}  // namespace zorp
