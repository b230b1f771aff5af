// The texts of the "Object details" tree: every object with its stored sprites, each with its mode, its
// position relative to the object rectangle and its C64 colours, as the bank holds them after the last store.
#pragma once
#include "model/SpriteModel.h"
#include <string>
#include <vector>

namespace zorp {

struct TreeNodeText {
    std::string text;
    std::vector<TreeNodeText> children;
};

// "Object k [n sprites]" > "Sprite j" > "Mode  = ...", "X,Y position = (x, y)", "C64 Colors = (a, b, c) ".
TreeNodeText ObjectNode(const SpriteModel& model, int objectIndex);

}  // namespace zorp
