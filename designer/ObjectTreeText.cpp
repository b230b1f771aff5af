#include "designer/ObjectTreeText.h"

namespace zorp {

namespace {
std::string num(int value) { return std::to_string(value); }
}

TreeNodeText ObjectNode(const SpriteModel& model, int objectIndex)
{
    const SpriteObject& object = model.objects[static_cast<size_t>(objectIndex)];
    TreeNodeText node{"Object " + num(objectIndex) + " [" + num(object.slotCount) + " sprites]", {}};
    for (int j = 0; j < object.slotCount; ++j) {
        const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(j)]);
        node.children.push_back(TreeNodeText{
            "Sprite " + num(j),
            {
                {std::string("Mode  = ") + (slot.mode != 0 ? "Multicolor" : "HiRes"), {}},
                {"X,Y position = (" + num(slot.x) + ", " + num(slot.y) + ")", {}},
                {"C64 Colors = (" + num(slot.c64Color1) + ", " + num(slot.c64Color2) + ", " + num(slot.c64Color3) + ") ", {}},
            }});
    }
    return node;
}

}  // namespace zorp
