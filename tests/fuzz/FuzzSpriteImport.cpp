// Any file imported into a start-up session: refused with a message and nothing changed, or a new object whose
// sprites sit in distinct free slots and hold the file's bytes.
#include "export/SpriteFiles.h"
#include "export/SpriteImport.h"
#include "model/Frames.h"

#include <set>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zorp;
    if (size < 1)
        return 0;
    static const char* const names[] = {"f.zsb", "f.bin", "f.spr", "f.raw", "f.PRG", "f", "f.prg", "f.zsb"};
    const std::string fileName = names[data[0] & 7];
    const std::vector<uint8_t> bytes(data + 1, data + size);
    static SpriteModel model;
    ResetSpriteModel(model);
    const int objectsBefore = model.state.objectCount;
    const std::vector<uint8_t> bankBefore = SpriteBankBytes(model);
    const ImportResult result = ImportSprites(model, bytes, fileName);
    if (!result.ok()) {
        if (result.error.find("\"f") == std::string::npos || model.state.objectCount != objectsBefore ||
            SpriteBankBytes(model) != bankBefore)
            __builtin_trap();
        return 0;
    }
    const SpriteFileLayout layout = SpriteFileLayoutOf(bytes, fileName);
    const SpriteObject& object = model.current();
    if (object.slotCount != layout.count || model.bank.freeSlots != BankSlots - layout.count)
        __builtin_trap();
    std::set<int> slots;
    for (int i = 0; i < object.slotCount; ++i) {
        const int s = object.slotList[static_cast<size_t>(i)];
        slots.insert(s);
        const SpriteData& sprite = model.slot(s).data;
        for (size_t k = 0; k < layout.recordSize; ++k)
            if (sprite[k] != bytes[layout.offset + static_cast<size_t>(i) * layout.recordSize + k])
                __builtin_trap();
    }
    if (static_cast<int>(slots.size()) != object.slotCount)
        __builtin_trap();
    return 0;
}
