#include "export/ObjectProgram.h"

#include "export/SpriteFiles.h"

#include <algorithm>
#include <array>

namespace zorp {
namespace {

constexpr int ScreenX = 24;  // sprite position of the text screen's top-left pixel
constexpr int ScreenY = 50;
constexpr int BlockSlots = 16;  // a 1 KB block of the bank holds 16 sprites

}  // namespace

ObjectProgram BuildObjectProgram(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin)
{
    ObjectProgram program;
    const SpriteObject& object = model.current();
    const auto count = static_cast<size_t>(object.slotCount);
    for (size_t i = 0; i < count; ++i) {
        const int entry = static_cast<int>(i);
        const BankSlot& slot = model.slot(object.slotList[i]);
        ScheduledSprite s;
        s.number = entry + 1;
        s.x = ScreenX + (ObjectSpriteX(model, entry, moveToOrigin) & 0xFF);
        s.y = (ScreenY + (ObjectSpriteY(model, entry, moveToOrigin) & 0xFF)) & 0xFF;
        s.colour = slot.c64Color1 & 15;
        s.multi = slot.mode == 1;
        s.pointer = object.slotList[i];
        s.multicolour0 = slot.c64Color3 & 15;  // %01
        s.multicolour1 = slot.c64Color2 & 15;  // %11
        program.sprites.push_back(s);
    }
    const auto shown = [](const ScheduledSprite& s) { return s.y >= FirstVisibleY && s.y <= LastVisibleY; };

    // the screen on a block without a shown slot, or the shown slots moved together below the last block
    std::array<bool, 16> used{};
    for (const ScheduledSprite& s : program.sprites)
        if (shown(s))
            used[static_cast<size_t>(s.pointer / BlockSlots)] = true;
    const auto freeBlock = std::find(used.begin(), used.end(), false);
    int block = static_cast<int>(freeBlock - used.begin());
    if (freeBlock == used.end()) {
        block = 15;
        std::vector<int> slots;
        for (const ScheduledSprite& s : program.sprites)
            if (shown(s) && std::find(slots.begin(), slots.end(), s.pointer) == slots.end())
                slots.push_back(s.pointer);
        for (ScheduledSprite& s : program.sprites)
            if (shown(s))
                s.pointer = static_cast<int>(std::find(slots.begin(), slots.end(), s.pointer) - slots.begin());
    }
    program.screen = static_cast<uint16_t>(ObjectBankAddress + 0x400 * block);
    program.schedule = ScheduleSprites(program.sprites, static_cast<uint16_t>(program.screen + 0x3F8));
    if (!program.schedule.refusal.empty()) {
        program.refusal = program.schedule.refusal;
        return program;
    }
    // the screen and its character set: the character set at the screen's 2 KB, character 125 or 253
    const uint8_t fill = block & 1 ? 253 : 125;
    program.schedule.start.push_back(
                                     {0xD018, static_cast<uint8_t>(block << 4 | (block / 2) << 1)});
    const std::vector<uint8_t> code =
        AssembleSchedule(program.schedule, ObjectScheduleAddress, ObjectNextVector, program.entries);
    if (code.size() > ObjectBankAddress - ObjectScheduleAddress) {
        program.refusal = "the raster schedule takes " + std::to_string(code.size()) + " bytes, " +
                          std::to_string(ObjectBankAddress - ObjectScheduleAddress) + " fit below $4000";
        return program;
    }
    program.codeEnd = static_cast<uint16_t>(ObjectScheduleAddress + code.size());

    long end = program.screen + 0x400;
    for (const ScheduledSprite& s : program.sprites)
        if (shown(s))
            end = std::max(end, ObjectBankAddress + 64L * (s.pointer + 1));
    std::vector<uint8_t>& bytes = program.bytes;
    bytes.assign(static_cast<size_t>(end - ObjectLoadAddress + 2), 0);
    std::copy(image.begin(), image.end(), bytes.begin());
    auto at = [&](long address) { return bytes.begin() + (address - ObjectLoadAddress + 2); };
    std::copy(code.begin(), code.end(), at(ObjectScheduleAddress));
    for (size_t i = 0; i < count; ++i)
        if (shown(program.sprites[i])) {
            const SpriteData& data = model.bank.spriteOf(object.slotList[i]);
            std::copy(data.begin(), data.end(), at(ObjectBankAddress + 64L * program.sprites[i].pointer));
        }
    std::fill(at(program.screen), at(program.screen + 1000), fill);
    std::fill(at(program.screen + 1000), at(program.screen + 0x3F8), 0);
    return program;
}

std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image)
{
    return ObjectProgramBytes(model, image, true);
}

std::vector<uint8_t> ObjectProgramBytes(const SpriteModel& model, const DisplayerImage& image, bool moveToOrigin)
{
    ObjectProgram program = BuildObjectProgram(model, image, moveToOrigin);
    if (!program.refusal.empty())
        throw ObjectProgramError(program.refusal);
    return std::move(program.bytes);
}

}  // namespace zorp
