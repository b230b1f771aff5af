#include "export/AnimationProgram.h"

#include <algorithm>

namespace zorp {

namespace {

constexpr int ScreenX = 24;  // sprite position of the text screen's top-left pixel
constexpr int ScreenY = 50;
constexpr uint16_t SpritesAddress = 0x2000;

// Record layout (c64/animdisp.s): $D000..$D010, $D025..$D02E, the pointers, $D015, $D01C, the delay.
constexpr size_t ColoursAt = 17, PointersAt = 27, SpritesOnAt = 35, MultiAt = 36, DelayAt = 37;

// The bank slots the steps use, in the order the steps first use them.
std::vector<int> usedSlots(const std::vector<AnimationProgramStep>& steps)
{
    std::vector<int> slots;
    for (const AnimationProgramStep& step : steps)
        for (int slot : step.slotList)
            if (std::find(slots.begin(), slots.end(), slot) == slots.end())
                slots.push_back(slot);
    return slots;
}

std::vector<uint8_t> stepRecord(const SpriteBank& bank, const AnimationProgramStep& step, const std::vector<int>& used)
{
    std::vector<uint8_t> record(AnimationRecordSize, 0);
    bool multicolours = false;
    for (size_t h = 0; h < step.slotList.size(); ++h) {
        const BankSlot& slot = bank.bankSlots[static_cast<size_t>(step.slotList[h])];
        const int x = ScreenX + (slot.x & 0xFF);
        const uint8_t bit = static_cast<uint8_t>(1 << h);
        record[2 * h] = static_cast<uint8_t>(x & 0xFF);
        record[2 * h + 1] = static_cast<uint8_t>((ScreenY + (slot.y & 0xFF)) & 0xFF);
        if (x > 0xFF)
            record[16] |= bit;
        record[ColoursAt + 2 + h] = static_cast<uint8_t>(slot.c64Color1 & 0x0F);
        const auto index = std::find(used.begin(), used.end(), step.slotList[h]) - used.begin();
        record[PointersAt + h] = static_cast<uint8_t>(SpritesAddress / 64 + index);
        record[SpritesOnAt] |= bit;
        if (slot.mode == 1) {
            record[MultiAt] |= bit;
            if (!multicolours) {
                record[ColoursAt] = static_cast<uint8_t>(slot.c64Color3 & 0x0F);  // $D025: %01
                record[ColoursAt + 1] = static_cast<uint8_t>(slot.c64Color2 & 0x0F);  // $D026: %11
                multicolours = true;
            }
        }
    }
    record[DelayAt] = static_cast<uint8_t>(step.delay);
    return record;
}

// The sequence's steps, or the text that refuses a step naming no object.
std::vector<AnimationProgramStep> sequenceSteps(const SpriteModel& model, const AnimationSequence& sequence,
                                                std::string& refusal)
{
    std::vector<AnimationProgramStep> steps;
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        const SequenceStep& step = sequence.steps[i];
        if (step.object < 0 || step.object >= model.state.objectCount || step.object >= ObjectTableSize) {
            refusal = "Step " + std::to_string(i + 1) + " shows object " + std::to_string(step.object + 1) +
                      ", which does not exist.";
            return {};
        }
        steps.push_back(AnimationProgramStepOf(model.objects[static_cast<size_t>(step.object)], step.delay));
    }
    return steps;
}

}  // namespace

AnimationProgramStep AnimationProgramStepOf(const SpriteObject& object, int delay)
{
    AnimationProgramStep step;
    step.delay = delay;
    const int count = std::clamp(object.slotCount, 0, static_cast<int32_t>(object.slotList.size()));
    step.slotList.assign(object.slotList.begin(), object.slotList.begin() + count);
    return step;
}

std::string AnimationRefusal(const std::vector<AnimationProgramStep>& steps)
{
    if (steps.empty())
        return "The animation has no step.";
    if (steps.size() > static_cast<size_t>(MaxAnimationSteps))
        return "The animation has " + std::to_string(steps.size()) + " steps; the C64 program shows at most " +
               std::to_string(MaxAnimationSteps) + ".";
    for (size_t i = 0; i < steps.size(); ++i) {
        const AnimationProgramStep& step = steps[i];
        const std::string name = "Step " + std::to_string(i + 1);
        if (step.delay < MinStepDelay || step.delay > MaxStepDelay)
            return name + " has a delay of " + std::to_string(step.delay) + " frames; a delay is " +
                   std::to_string(MinStepDelay) + " to " + std::to_string(MaxStepDelay) + " frames.";
        if (step.slotList.size() > static_cast<size_t>(AnimationMaxSpritesPerStep))
            return name + " has " + std::to_string(step.slotList.size()) +
                   " sprites; the C64 animation shows at most " + std::to_string(AnimationMaxSpritesPerStep) +
                   " sprites in a step.";
        for (int slot : step.slotList)
            if (slot < 0 || slot >= BankSlots)
                return name + " names sprite slot " + std::to_string(slot) + ", which is not in the bank.";
    }
    const size_t slots = usedSlots(steps).size();
    if (slots > static_cast<size_t>(AnimationMaxSlots))
        return "The animation uses " + std::to_string(slots) + " different sprites; the C64 program holds at most " +
               std::to_string(AnimationMaxSlots) + ".";
    return "";
}

std::vector<uint8_t> AnimationProgramBytes(const SpriteBank& bank, const std::vector<AnimationProgramStep>& steps,
                                           PlaybackMode playback, const DisplayerImage& image)
{
    const std::string refusal = AnimationRefusal(steps);
    if (!refusal.empty())
        throw AnimationError(refusal);

    const std::vector<int> used = usedSlots(steps);
    std::vector<uint8_t> bytes(AnimationSpritesOffset, 0);
    std::copy(image.begin(), image.end(), bytes.begin());
    bytes[AnimationLastStepOffset] = static_cast<uint8_t>(steps.size() - 1);
    bytes[AnimationPlaybackOffset] = static_cast<uint8_t>(playback);
    for (int slot : used) {
        const SpriteData& data = bank.spriteOf(slot);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    for (size_t k = 0; k < steps.size(); ++k) {
        const size_t address = AnimationLoadAddress + (bytes.size() - 2);
        bytes[AnimationRecordLowTable + k] = static_cast<uint8_t>(address & 0xFF);
        bytes[AnimationRecordHighTable + k] = static_cast<uint8_t>(address >> 8);
        const std::vector<uint8_t> record = stepRecord(bank, steps[k], used);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::string AnimationRefusal(const SpriteModel& model, const AnimationSequence& sequence)
{
    std::string refusal;
    const std::vector<AnimationProgramStep> steps = sequenceSteps(model, sequence, refusal);
    return refusal.empty() ? AnimationRefusal(steps) : refusal;
}

std::vector<uint8_t> AnimationProgramBytes(const SpriteModel& model, const AnimationSequence& sequence,
                                           const DisplayerImage& image)
{
    std::string refusal;
    const std::vector<AnimationProgramStep> steps = sequenceSteps(model, sequence, refusal);
    if (!refusal.empty())
        throw AnimationError(refusal);
    return AnimationProgramBytes(model.bank, steps, sequence.mode, image);
}

}  // namespace zorp
