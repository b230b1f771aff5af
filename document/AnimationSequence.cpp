/*
 * Edits the list of animation steps and works out which step is on screen after a number of
 * frames. Playback keeps cycle positions apart from step indexes: cycleLength() counts the
 * positions, stepAt() turns one into a step, and PositionAtFrame() walks them by their delays.
 * AnimationClock turns the caller's microseconds into the frame count for that walk and never
 * reads the time itself.
 */
#include "document/AnimationSequence.h"

#include <algorithm>
#include <utility>

namespace zorp {

namespace {

bool validIndex(const AnimationSequence& sequence, int index)
{
    return index >= 0 && index < static_cast<int>(sequence.steps.size());
}

// The step shown at position p of the ping-pong cycle 0, 1, .., n-1, n-2, .., 1.
int pingPongStep(int position, int count) { return position < count ? position : 2 * (count - 1) - position; }

int cycleLength(const AnimationSequence& sequence)
{
    const int n = static_cast<int>(sequence.steps.size());
    // Five steps give 8 positions: 0 1 2 3 4 3 2 1. Up to two steps play as a loop; for a single
    // step the formula would give an empty cycle of 0.
    if (sequence.mode == PlaybackMode::PingPong && n > 2)
        return 2 * n - 2;
    return n;
}

int stepAt(const AnimationSequence& sequence, int position)
{
    // On the way back the position is mirrored: with 5 steps, position 6 shows step 8 - 6 = 2.
    return sequence.mode == PlaybackMode::PingPong ? pingPongStep(position, static_cast<int>(sequence.steps.size())) : position;
}

}  // namespace

int ClampDelay(int delay) { return std::clamp(delay, MinStepDelay, MaxStepDelay); }

bool AddStep(AnimationSequence& sequence, int index, int object, int delay, int objectCount)
{
    if (static_cast<int>(sequence.steps.size()) >= MaxAnimationSteps || object < 0 || object >= objectCount)
        return false;
    // A negative index inserts at the front.
    const int at = std::clamp(index, 0, static_cast<int>(sequence.steps.size()));
    sequence.steps.insert(sequence.steps.begin() + at, SequenceStep{object, ClampDelay(delay)});
    return true;
}

bool RemoveStep(AnimationSequence& sequence, int index)
{
    if (!validIndex(sequence, index))
        return false;
    sequence.steps.erase(sequence.steps.begin() + index);
    return true;
}

bool MoveStepUp(AnimationSequence& sequence, int index)
{
    if (!validIndex(sequence, index) || index == 0)
        return false;
    std::swap(sequence.steps[static_cast<size_t>(index)], sequence.steps[static_cast<size_t>(index - 1)]);
    return true;
}

bool MoveStepDown(AnimationSequence& sequence, int index)
{
    if (!validIndex(sequence, index) || index + 1 >= static_cast<int>(sequence.steps.size()))
        return false;
    std::swap(sequence.steps[static_cast<size_t>(index)], sequence.steps[static_cast<size_t>(index + 1)]);
    return true;
}

bool SetStepDelay(AnimationSequence& sequence, int index, int delay)
{
    // The comparison uses the clamped delay, so asking for 300 on a step that already has 255
    // changes nothing and returns false.
    if (!validIndex(sequence, index) || sequence.steps[static_cast<size_t>(index)].delay == ClampDelay(delay))
        return false;
    sequence.steps[static_cast<size_t>(index)].delay = ClampDelay(delay);
    return true;
}

bool SetStepObject(AnimationSequence& sequence, int index, int object, int objectCount)
{
    if (!validIndex(sequence, index) || object < 0 || object >= objectCount || sequence.steps[static_cast<size_t>(index)].object == object)
        return false;
    sequence.steps[static_cast<size_t>(index)].object = object;
    return true;
}

bool AddAllObjects(AnimationSequence& sequence, int objectCount, int delay)
{
    bool added = false;
    // AddStep() stands before the || so that it runs for every object; the other way round, the
    // first success would skip the rest.
    for (int o = 0; o < objectCount; ++o)
        added = AddStep(sequence, static_cast<int>(sequence.steps.size()), o, delay, objectCount) || added;
    return added;
}

bool ObjectDeleted(AnimationSequence& sequence, int deleted)
{
    bool changed = false;
    std::vector<SequenceStep> kept;
    // With object 2 deleted, steps showing 1, 2, 3, 2 become 1, 2: both steps of object 2 go and
    // object 3 is renumbered.
    for (SequenceStep step : sequence.steps) {
        if (step.object == deleted) {
            changed = true;
            continue;
        }
        if (step.object > deleted) {
            --step.object;
            changed = true;
        }
        kept.push_back(step);
    }
    sequence.steps = std::move(kept);
    return changed;
}

int64_t CycleFrames(const AnimationSequence& sequence)
{
    int64_t total = 0;
    // Ping-pong counts the inner steps twice: delays 10, 20, 30 give 10 + 20 + 30 + 20 = 80.
    for (int p = 0; p < cycleLength(sequence); ++p)
        total += sequence.steps[static_cast<size_t>(stepAt(sequence, p))].delay;
    return total;
}

PlaybackPosition PositionAtFrame(const AnimationSequence& sequence, int64_t frames)
{
    const int64_t cycle = CycleFrames(sequence);
    // Also keeps the modulo below from dividing by zero.
    if (cycle <= 0)
        return {};
    const int length = cycleLength(sequence);
    int64_t t = std::max<int64_t>(frames, 0) % cycle;
    int p = 0;
    // Takes off one delay after another until the rest is negative. With delays 10, 20, 30 in
    // ping-pong, frame 65 leaves 55, 35, 5 and ends at position 3, which is step 1. The last
    // position needs no test, as t is less than the cycle.
    for (; p < length - 1; ++p) {
        t -= sequence.steps[static_cast<size_t>(stepAt(sequence, p))].delay;
        if (t < 0)
            break;
    }
    // Adding length - 1 steps back by one without going negative, so position 0 has the cycle's
    // last position before it.
    return {stepAt(sequence, p), stepAt(sequence, (p + length - 1) % length)};
}

PlaybackPosition PositionOfStep(const AnimationSequence& sequence, int index)
{
    if (!validIndex(sequence, index))
        return {};
    const int length = cycleLength(sequence);
    // The index can serve as a cycle position because the forward pass numbers both alike.
    return {index, stepAt(sequence, (index + length - 1) % length)};
}

void AnimationClock::Start(int64_t nowMicroseconds, int speedPercent)
{
    startMicroseconds_ = nowMicroseconds;
    baseMicroFrames_ = 0;
    speedPercent_ = std::clamp(speedPercent, MinSpeedPercent, MaxSpeedPercent);
}

void AnimationClock::SetSpeed(int64_t nowMicroseconds, int speedPercent)
{
    // Must come first: it reads the frames so far with the old start and speed, which the next
    // lines replace. Two seconds at 100 % and one at 200 % give 100 + 100 frames.
    baseMicroFrames_ = microFrames(nowMicroseconds);
    startMicroseconds_ = nowMicroseconds;
    speedPercent_ = std::clamp(speedPercent, MinSpeedPercent, MaxSpeedPercent);
}

int64_t AnimationClock::microFrames(int64_t nowMicroseconds) const
{
    // microseconds x 50 frames/s x speed / 100 = millionths of a frame
    const int64_t elapsed = std::max<int64_t>(nowMicroseconds - startMicroseconds_, 0);
    // Multiplying before dividing keeps the fractions: 20000 microseconds at 100 % make 1000000,
    // exactly one frame. A time before the start counts as no time passed.
    return baseMicroFrames_ + elapsed * C64FramesPerSecond * speedPercent_ / 100;
}

// Only completed frames count: 19999 microseconds at 100 % still read 0.
int64_t AnimationClock::Frames(int64_t nowMicroseconds) const { return microFrames(nowMicroseconds) / 1000000; }

}  // namespace zorp
