// Several objects: each keeps its own complete design frames, the current one in the model's frame array and
// every other one in `otherFrames`; creating, deleting and switching objects move them between the two.
#pragma once
#include "model/SpriteModel.h"
#include <vector>

namespace zorp {

// The design frames of object `index` (frameCount of them): the frame array for the current object, the kept
// ones for any other. Empty for an index outside the created objects.
std::vector<DesignSprite> FramesOf(const SpriteModel& model, int index);

// Gives object `index` the design `frames` (its frameCount follows them; at most 250 are kept).
void SetFramesOf(SpriteModel& model, int index, const std::vector<DesignSprite>& frames);

// Makes object `index` current. The current object's frames are kept for it; object `index`'s own frames come
// back in count and in every attribute. No frame is selected or multi-selected afterwards, the hit-test depths
// follow the frame numbers and the drawing order of its stored slots is rebuilt. False, with nothing changed,
// for the current object or one outside 0..objectCount-1.
bool SwitchObject(SpriteModel& model, int index);

// The next object, through Create_Object, made current with start-up frames (the others keep theirs).
// False, with nothing changed, at 10 objects.
bool CreateNewObject(SpriteModel& model);

// Deletes the current object when there are two or more: its slots are freed, the objects after it move down
// one number, and the object that takes its number (or the new last one) becomes current.
// Returns the deleted object's number, or -1 when nothing was deleted.
int DeleteObject(SpriteModel& model);

}  // namespace zorp
