// Converting a project's stored objects again from a new picture, as a store in the window does.
#pragma once
#include "model/BitmapView.h"
#include "model/Store.h"
#include "model/Unmatched.h"
#include <string>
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

// The unmatched pixels of every stored object (one with at least one stored sprite), in object order, against the
// picture and its background, with the frames the store settings convert.
struct ObjectUnmatched {
    int object = 0;
    std::vector<FrameUnmatched> frames;
};
std::vector<ObjectUnmatched> UnmatchedOfStoredObjects(const SpriteModel& model, const BitmapView& picture,
                                                      PcColor background, const StoreSettings& settings);

// The line the command line writes for one object: "object 1 \"Ship\": 37 pixels matched no colour rule in frames
// 2, 5 and 7", or "... every pixel matched a colour rule".
std::string UnmatchedLine(const SpriteModel& model, const ObjectUnmatched& object);

}  // namespace zorp
