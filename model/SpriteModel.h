// All data of the sprite side that the main window owns: palette, objects, design frames, bank, orders and flags.
#pragma once
#include "model/C64Palette.h"
#include "model/Records.h"
#include <array>
#include <vector>

namespace zorp {

struct SpriteModel {
    C64PaletteTable palette{};
    std::array<SpriteObject, ObjectTableSize> objects{};
    std::array<DesignSprite, 256> frames{};  // the current object's frames, by frame number
    std::array<std::vector<DesignSprite>, MaxObjects> otherFrames{};  // every other object's frames (model/Objects.h)
    SpriteBank bank;
    std::array<int32_t, 256> frameDepth{};   // 0 = front-most; only the hit-test reads it
    std::array<uint8_t, 256> layerOrder{};   // stored slot drawn n-th, back to front
    std::array<uint8_t, 256> layerRank{};    // position of a slot in layerOrder
    std::array<int32_t, 256> multiSelected{};
    std::array<SpriteEditState, 256> spriteEditState{};
    DesignerState state;
    LayerState layers;
    bool operator==(const SpriteModel&) const = default;

    SpriteObject& current() { return objects[static_cast<size_t>(state.currentObject)]; }
    const SpriteObject& current() const { return objects[static_cast<size_t>(state.currentObject)]; }
    DesignSprite& frame(int i) { return frames[static_cast<size_t>(i)]; }
    const DesignSprite& frame(int i) const { return frames[static_cast<size_t>(i)]; }
    BankSlot& slot(int s) { return bank.bankSlots[static_cast<size_t>(s)]; }
    const BankSlot& slot(int s) const { return bank.bankSlots[static_cast<size_t>(s)]; }

    // A frame is visible while the visible flag of its layer is set.
    bool isVisible(int frameNumber) const
    {
        const int layer = frames[static_cast<size_t>(frameNumber)].layer;
        return layer >= 0 && layer < LayerCount && layers.visible[static_cast<size_t>(layer)];
    }
};

// Bring to front: every depth in front of the frame moves one back, the frame becomes 0.
void ChangeOrder(SpriteModel& model, int frameNumber);

}  // namespace zorp
