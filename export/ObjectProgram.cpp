#include "export/ObjectProgram.h"

#include "export/SpriteFiles.h"

namespace zorp {

std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image)
{
    return ObjectProgramBytes(model, image, true);
}

std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin)
{
    const SpriteObject& object = model.current();
    const auto count = static_cast<size_t>(object.slotCount);
    std::vector<uint8_t> bytes(ObjectProgramHeaderSize, 0);
    std::copy(image.begin(), image.end(), bytes.begin());
    bytes[SpriteCountOffset] = static_cast<uint8_t>(object.slotCount);
    for (size_t i = 0; i < count; ++i) {
        const int t = object.slotList[i];
        const BankSlot& slot = model.slot(t);
        const int entry = static_cast<int>(i);
        bytes[ColourPairTable + i] = static_cast<uint8_t>(slot.c64Color2 * 16 + slot.c64Color3);
        bytes[ColourModeTable + i] = static_cast<uint8_t>(slot.c64Color1 + 128 * slot.mode);
        bytes[XTable + i] = static_cast<uint8_t>(ObjectSpriteX(model, entry, moveToOrigin));
        bytes[YTable + i] = static_cast<uint8_t>(ObjectSpriteY(model, entry, moveToOrigin));
        bytes[SlotTable + i] = static_cast<uint8_t>(t);
    }
    for (size_t i = 0; i < count; ++i) {
        const SpriteData& data = model.bank.spriteOf(object.slotList[i]);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

}  // namespace zorp
