// Converting a project's stored objects again from a new picture, as a store in the window does.
#pragma once
#include "model/BitmapView.h"
#include "model/Store.h"
#include <vector>

namespace zorp {

// Stores each object of `objects` again from `picture`, with the model's frames, rules and layers and the store
// settings, exactly as "Store Object" does for it, and recounts the free slots. The current object is the same
// afterwards. Returns the objects (of `objects`, in that order) whose stored sprite bytes were not what a store from
// `previous` (the picture they were made from) gives: their zoom-editor edits are gone now. A store that keeps the
// sprite bytes ("Copy arrangement, attribs") replaces no edit.
std::vector<int> StoreAgainFromPicture(SpriteModel& model, const std::vector<int>& objects, const BitmapView& previous,
                                       const BitmapView& picture, const StoreSettings& settings);

}  // namespace zorp
