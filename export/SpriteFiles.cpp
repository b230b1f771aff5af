/*
 * Turns the model's stored sprites into byte buffers for raw files; nothing here writes to disk.
 * The bank builders walk all 256 slots in order, while the object builders walk the current
 * object's slot list, so one slot can land at different places in the two. Bitmaps are appended
 * one after another, but positions go into a zeroed buffer of fixed size, coordinate pairs first
 * and colours from byte 1024.
 */
#include "export/SpriteFiles.h"

namespace zorp {

namespace {

// Low 16 bits, low byte first.
void putInt16(std::vector<uint8_t>& bytes, size_t offset, int value)
{
    // Going through uint16_t keeps the two's complement pattern of a negative value: -3 becomes
    // 0xFFFD and is stored as FD FF.
    const auto word = static_cast<uint16_t>(value);
    bytes[offset] = static_cast<uint8_t>(word & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(word >> 8);
}

void append(std::vector<uint8_t>& bytes, const SpriteData& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }

}  // namespace

std::vector<uint8_t> SpriteBankBytes(const SpriteModel& model)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(SpriteBankFileSize);
    for (int s = 0; s < BankSlots; ++s)
        append(bytes, model.slot(s).data);
    return bytes;
}

std::vector<uint8_t> BankMapBytes(const SpriteModel& model)
{
    std::vector<uint8_t> bytes(PositionFileSize, 0);
    for (int s = 0; s < BankSlots; ++s) {
        const BankSlot& slot = model.slot(s);
        // Slot 255 puts its y at 1022 and 1023, so the pairs end exactly where the colours start.
        putInt16(bytes, 4 * static_cast<size_t>(s), slot.x);
        putInt16(bytes, 4 * static_cast<size_t>(s) + 2, slot.y);
        bytes[1024 + static_cast<size_t>(s)] = static_cast<uint8_t>(slot.c64Color1);
    }
    return bytes;
}

std::vector<uint8_t> ObjectSpritesBytes(const SpriteModel& model)
{
    const SpriteObject& object = model.current();
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(object.slotCount) * SpriteBytes);
    for (int i = 0; i < object.slotCount; ++i)
        append(bytes, model.bank.spriteOf(object.slotList[static_cast<size_t>(i)]));
    return bytes;
}

int ObjectSpriteX(const SpriteModel& model, int i, bool moveToOrigin)
{
    const SpriteObject& object = model.current();
    const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
    // x is stored relative to the object's left edge: 24 in an object with left at 100 gives 24
    // when moved to the origin, else 124.
    return moveToOrigin ? slot.x : slot.x + object.left;
}

int ObjectSpriteY(const SpriteModel& model, int i, bool moveToOrigin)
{
    const SpriteObject& object = model.current();
    const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
    return moveToOrigin ? slot.y : slot.y + object.top;
}

std::vector<uint8_t> ObjectPositionsBytes(const SpriteModel& model, bool moveToOrigin)
{
    const SpriteObject& object = model.current();
    std::vector<uint8_t> bytes(PositionFileSize, 0);
    // slotCount must stay within 256: entry 255 writes its colour to byte 1279, the last of the
    // buffer.
    for (int i = 0; i < object.slotCount; ++i) {
        const auto entry = static_cast<size_t>(i);
        putInt16(bytes, 4 * entry, ObjectSpriteX(model, i, moveToOrigin));
        putInt16(bytes, 4 * entry + 2, ObjectSpriteY(model, i, moveToOrigin));
        bytes[1024 + entry] = static_cast<uint8_t>(model.slot(object.slotList[entry]).c64Color1);
    }
    return bytes;
}

}  // namespace zorp
