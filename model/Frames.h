// The operations that change the number of frames or objects, and the free-slot recount.
#pragma once
#include "model/SpriteModel.h"

namespace zorp {

// What a new frame takes from the designer's controls; the window reads (and checks) them first. The $D025
// default becomes rule 3 (pair %01, which the C64 shows from $D025), the $D026 default rule 2 (pair %11).
struct FrameDefaults {
    bool autoCopyColors = false;  // "Auto copy to new sprites"
    PcColor d025Pc = 0xFFFFFF;    // $D025 PC swatch: pcColor3
    PcColor d026Pc = 0xFFFFFF;    // $D026 PC swatch: pcColor2
    int32_t d025C64 = 0;          // $D025 number box: c64Color3
    int32_t d026C64 = 0;          // $D026 number box: c64Color2
};

// Create frame at (x, y) on the current layer; nothing at 250 frames. Does not select or repaint.
// Returns the new frame number, or -1 when nothing was created.
int CreateSprite(SpriteModel& model, int x, int y, const FrameDefaults& defaults);

// Removes the last frame; false when there was none.
bool DeleteLastSprite(SpriteModel& model);

// Removes every frame, but only when there are two or more; false otherwise.
bool DelAllSprites(SpriteModel& model);

// Creates the next object ("New Object " + its number, nine frames in a 3 x 3 block); nothing at 10 objects.
bool Create_Object(SpriteModel& model);

// Recomputes slotUsed and freeSlots from every object's slotList.
void CheckFreeSprites(SpriteModel& model);

// The whole start-up state of the sprite side: palette, one object, layer 1 visible and current.
void ResetSpriteModel(SpriteModel& model);

}  // namespace zorp
