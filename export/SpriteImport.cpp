/*
 * Reads a file, works out how its bytes divide into sprites and stores them as a new object.
 * SpriteFileLayoutOf derives offset, record size and count without touching the model, and
 * ImportSprites calls it first. ImportSprites then makes its remaining checks before the first
 * change to the model. Refusals are reported as text in an error field, which has to be tested
 * before the other fields are used.
 */
#include "export/SpriteImport.h"

#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zorp {

namespace {

std::string lowerExtension(const std::string& fileName)
{
    std::string extension = std::filesystem::path(fileName).extension().string();
    // std::tolower needs a value in unsigned char range; a plain char may be negative for bytes
    // above 127.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::string displayName(const std::string& fileName)
{
    return "\"" + std::filesystem::path(fileName).filename().string() + "\"";
}

bool allZero(const uint8_t* data, size_t count)
{
    return std::all_of(data, data + count, [](uint8_t b) { return b == 0; });
}

}  // namespace

SpriteFileLayout SpriteFileLayoutOf(const std::vector<uint8_t>& bytes, const std::string& fileName, SpriteRecordSize size)
{
    SpriteFileLayout layout;
    const std::string name = displayName(fileName);
    const std::string extension = lowerExtension(fileName);
    if (bytes.empty()) {
        layout.error = name + " is empty.";
        return layout;
    }
    const bool program = extension == ".prg";
    // Two bytes or fewer leave nothing after the address. Past this point the length is at least
    // 1, so the subtraction can't wrap and the modulo tests can't pass on 0.
    if (program && bytes.size() <= LoadAddressBytes) {
        layout.error = name + " holds only a load address and no sprite.";
        return layout;
    }
    layout.offset = program ? LoadAddressBytes : 0;
    const size_t length = bytes.size() - layout.offset;
    if (program) {
        // Low byte first: 00 10 means $1000.
        const size_t address = bytes[0] | (bytes[1] << 8);
        // The end is exclusive, so data that finishes on $FFFF passes: $FFC0 plus 64 is exactly
        // 0x10000.
        if (address + length > 0x10000) {
            char start[8];
            std::snprintf(start, sizeof start, "$%04zX", address);
            layout.error = name + " loads at " + start + ", and its " + std::to_string(length) +
                           " bytes of data would run past $FFFF.";
            return layout;
        }
    }
    const bool full = length % SpriteBytes == 0;
    const bool shortOnes = length % ShortSpriteBytes == 0;
    const std::string lengthText = name + " is " + std::to_string(bytes.size()) + " bytes long" +
                                   (program ? " (with its 2-byte load address)" : "");
    if (size == SpriteRecordSize::Full64 && !full) {
        layout.error = lengthText + ", which is no whole number of 64-byte sprites.";
        return layout;
    }
    if (size == SpriteRecordSize::Short63 && !shortOnes) {
        layout.error = lengthText + ", which is no whole number of 63-byte sprites.";
        return layout;
    }
    // Only ByLength can fail here, because a chosen size has already been tested above.
    if (!full && !shortOnes) {
        layout.error = lengthText + ", which is no whole number of 64-byte sprites (nor of 63-byte ones).";
        return layout;
    }
    // The whole || is the condition of the ?. By length, 126 bytes give 63-byte records and 128
    // give 64-byte ones; 4032 fits both and gives 64 unless Short63 was chosen.
    layout.recordSize = size == SpriteRecordSize::Short63 || !full ? ShortSpriteBytes : SpriteBytes;
    if (full && shortOnes) {
        const size_t other = layout.recordSize == SpriteBytes ? ShortSpriteBytes : SpriteBytes;
        layout.otherReading = std::to_string(length / other) + " sprites of " + std::to_string(other) + " bytes";
    }
    size_t count = length / layout.recordSize;
    if (extension == ".zsb") {
        // Only empty records at the end are dropped; one between used records stays and is
        // imported like the rest. A record whose colour byte alone is nonzero does not count as
        // empty.
        while (count > 0 && allZero(bytes.data() + layout.offset + (count - 1) * layout.recordSize, layout.recordSize))
            --count;
        if (count == 0) {
            layout.error = name + " holds no sprite: every slot of the bank is empty.";
            return layout;
        }
    }
    // more than a bank's worth never fits; the count stays an int
    layout.count = static_cast<int>(std::min<size_t>(count, BankSlots + 1));
    return layout;
}

ImportResult ImportSprites(SpriteModel& model, const std::vector<uint8_t>& bytes, const std::string& fileName,
                           const ImportSettings& settings)
{
    ImportResult result;
    const SpriteFileLayout layout = SpriteFileLayoutOf(bytes, fileName, settings.recordSize);
    const std::string name = displayName(fileName);
    if (!layout.error.empty()) {
        result.error = layout.error;
        return result;
    }
    if (model.state.objectCount >= MaxObjects) {
        result.error = name + " was not imported: there is no free object (ZORP holds at most " + std::to_string(MaxObjects) + ").";
        return result;
    }
    // the slots every object holds, counted afresh so a refusal changes nothing
    std::array<uint8_t, BankSlots> used{};
    // A slot listed by several objects is marked once, so the free count below stays right with
    // shared slots.
    for (int o = 0; o < model.state.objectCount; ++o) {
        const SpriteObject& held = model.objects[static_cast<size_t>(o)];
        for (int i = 0; i < held.slotCount; ++i)
            used[held.slotList[static_cast<size_t>(i)]] = 1;
    }
    const auto freeSlots = static_cast<int>(std::count(used.begin(), used.end(), 0));
    // Layout counts stop at 257, so that value stands for any larger number and the message says
    // "more than 256".
    if (layout.count > freeSlots) {
        result.error = name + " holds " + (layout.count > BankSlots ? "more than " + std::to_string(BankSlots) : std::to_string(layout.count)) +
                       " sprites, but only " + std::to_string(freeSlots) + " slots of the bank are free.";
        return result;
    }

    // a new object as "New" makes it (the current object keeps its frames), without design frames of its own
    CreateNewObject(model);
    // Taken after CreateNewObject, which makes the new object current; the index, the SetFramesOf
    // call and the reference below all depend on that order.
    const int index = model.state.currentObject;
    SetFramesOf(model, index, {});
    SpriteObject& object = model.current();
    object.name = std::filesystem::path(fileName).stem().string();
    if (object.name.empty())
        object.name = "Imported sprites";

    int s = 0;
    for (int i = 0; i < layout.count; ++i) {
        // s only moves forward, which gives the lowest free slots in ascending order. It can't run
        // past the bank, because the count was checked against the free slots above.
        while (used[static_cast<size_t>(s)] != 0)
            ++s;
        used[static_cast<size_t>(s)] = 1;
        const uint8_t* record = bytes.data() + layout.offset + static_cast<size_t>(i) * layout.recordSize;
        BankSlot& slot = model.slot(s);
        // Clears whatever the slot held before, so fields not set below have their defaults.
        slot = BankSlot{};
        std::copy(record, record + layout.recordSize, slot.data.begin());
        if (layout.recordSize == ShortSpriteBytes)
            slot.data[63] = 0x01;  // colour 1, HiRes
        slot.dataIndex = s;
        slot.x = (i % ImportColumns) * SpriteWidth;
        slot.y = (i / ImportColumns) * SpriteHeight;
        // A 64th byte of 0x85 gives colour 5 and mode 1.
        slot.c64Color1 = slot.data[63] & 0x0F;
        slot.mode = (slot.data[63] & 0x80) != 0 ? 1 : 0;
        slot.c64Color2 = settings.multicolour2;
        slot.c64Color3 = settings.multicolour3;
        // Only the 63 bitmap bytes count here; the 64th holds colour and mode and may be nonzero
        // in an empty sprite.
        slot.emptyFlag = allZero(slot.data.data(), 63) ? 1 : 0;
        slot.fullFlag = slot.mode == 0 && std::all_of(slot.data.begin(), slot.data.begin() + 63, [](uint8_t b) { return b == 0xFF; }) ? 1 : 0;
        model.spriteEditState[static_cast<size_t>(s)] = SpriteEditState::Editable;
        object.slotList[static_cast<size_t>(i)] = static_cast<uint8_t>(s);
    }
    object.slotCount = layout.count;
    // Rounds up: 9 sprites give (9 + 7) / 8 = 2 rows, so right becomes 192 and bottom 42.
    const int rows = (layout.count + ImportColumns - 1) / ImportColumns;
    object.right = std::min(layout.count, ImportColumns) * SpriteWidth;
    object.bottom = rows * SpriteHeight;
    RebuildLayerOrder(model);
    CheckFreeSprites(model);
    result.object = index;
    result.count = layout.count;
    return result;
}

FileBytes ReadImportFile(const std::string& path)
{
    FileBytes file;
    const std::string name = displayName(path);
    std::error_code error;
    // The error_code overload reports a missing file through error instead of throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        file.error = name + " can't be read: " + error.message() + ".";
        return file;
    }
    if (size > MaxImportFileSize) {
        file.error = name + " is " + std::to_string(size) + " bytes long; a file of sprites for the 256-slot bank is at most " +
                     std::to_string(BankSlots * SpriteBytes + LoadAddressBytes) + " bytes.";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = name + " can't be read: " + std::strerror(errno) + ".";
        return file;
    }
    // istreambuf_iterator takes the raw bytes; formatted extraction with >> would skip those that
    // look like whitespace.
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        file.error = name + " can't be read.";
    return file;
}

}  // namespace zorp
