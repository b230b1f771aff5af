// Moving frames with the arrow keys: the selected frame, or every multi-selected one, a few pixels at a time,
// under the same "Lock Move" and "Prevent collision" rules as a drag.
#pragma once
#include "model/SpriteModel.h"
#include <vector>

namespace zorp {

struct NudgeRules {
    int maxX = 0;                // the largest x and y a frame may take (the position boxes' range)
    int maxY = 0;
    bool lockMove = false;       // "Lock Move": no frame moves
    bool refuseOverlap = false;  // "Prevent collision": a step onto a frame that stays is refused
};

// The frames an arrow key moves: the current object's multi-selected frames when there are any, else the
// selected frame, else none.
std::vector<int> NudgedFrames(const SpriteModel& model);

// Moves `frames` together by (dx, dy). The step is shortened so that no frame leaves 0..maxX, 0..maxY (a frame
// already beyond an edge may still come back towards it); with `refuseOverlap` it is refused as a whole when a
// moved frame would hold a corner of a frame that stays, as a drag step is. Returns whether anything moved.
bool NudgeFrames(SpriteModel& model, const std::vector<int>& frames, int dx, int dy, const NudgeRules& rules);

}  // namespace zorp
