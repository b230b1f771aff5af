// The animation sequence: steps that each show one stored object for a delay in C64 frames, its playback
// settings, and the clock that turns real time since "Play" into the step shown.
#pragma once
#include <cstdint>
#include <vector>

namespace zorp {

constexpr int MinStepDelay = 1;      // C64 frames (1/50 s)
constexpr int MaxStepDelay = 255;
constexpr int DefaultStepDelay = 10;
constexpr int MaxAnimationSteps = 255;  // as many as the C64 animation program shows
constexpr int C64FramesPerSecond = 50;
constexpr int MinSpeedPercent = 10;
constexpr int MaxSpeedPercent = 1000;

struct SequenceStep {
    int32_t object = 0;               // 0-based object number
    int32_t delay = DefaultStepDelay;  // MinStepDelay..MaxStepDelay
    bool operator==(const SequenceStep&) const = default;
};

enum class PlaybackMode : int32_t {
    Loop = 0,      // 0, 1, .., n-1, 0, 1, ..
    PingPong = 1,  // 0, 1, .., n-1, n-2, .., 1, 0, 1, .. (the end steps are not shown twice)
};

// The sequence and every setting of the Animation page that belongs to the user's work.
struct AnimationSequence {
    std::vector<SequenceStep> steps;
    PlaybackMode mode = PlaybackMode::Loop;
    int32_t speedPercent = 100;  // preview speed; 100 plays the delays in real time
    int32_t background = 0;      // C64 colour of the preview
    int32_t scale = 1;           // the preview's zoom, 1..8
    bool onionSkin = false;      // the previous step shows through, faint
    bool operator==(const AnimationSequence&) const = default;
};

// A delay brought into 1..255.
int ClampDelay(int delay);

// Each edit returns whether it changed the sequence; a refused edit changes nothing.
// A new step at `index` (0..size; past the end appends). Refused at MaxAnimationSteps or for an object outside
// 0..objectCount-1.
bool AddStep(AnimationSequence& sequence, int index, int object, int delay, int objectCount);
bool RemoveStep(AnimationSequence& sequence, int index);
// Swaps the step with the one before (up) or after (down); the first cannot go up, the last not down.
bool MoveStepUp(AnimationSequence& sequence, int index);
bool MoveStepDown(AnimationSequence& sequence, int index);
bool SetStepDelay(AnimationSequence& sequence, int index, int delay);
bool SetStepObject(AnimationSequence& sequence, int index, int object, int objectCount);
// Appends one step for each object 0..objectCount-1, in order, each with `delay` (as many as fit).
bool AddAllObjects(AnimationSequence& sequence, int objectCount, int delay);
// Object `deleted` is gone: its steps go, and the steps of the objects after it follow their new numbers.
bool ObjectDeleted(AnimationSequence& sequence, int deleted);

// C64 frames in one full cycle of the playback (0 for an empty sequence).
int64_t CycleFrames(const AnimationSequence& sequence);

// Where the playback stands: the step shown and the step the playback showed before it (for the onion skin).
// Both are -1 for an empty sequence; a sequence of one step is its own previous step.
struct PlaybackPosition {
    int step = -1;
    int previous = -1;
    bool operator==(const PlaybackPosition&) const = default;
};

// The position `frames` C64 frames after the first step began (negative frames count as 0).
PlaybackPosition PositionAtFrame(const AnimationSequence& sequence, int64_t frames);

// Step `index` as the stopped preview shows it: on the forward pass, after the step before it in the cycle.
PlaybackPosition PositionOfStep(const AnimationSequence& sequence, int index);

// Real time to C64 frames. Every reading is taken from the total time since the clock started, so the
// jitter of the timer that asks never adds up: after a minute at 100 % it reads exactly 3000 frames.
// A speed change keeps the frame reached so far and runs on at the new speed from there.
class AnimationClock {
public:
    void Start(int64_t nowMicroseconds, int speedPercent);
    void SetSpeed(int64_t nowMicroseconds, int speedPercent);
    int64_t Frames(int64_t nowMicroseconds) const;

private:
    int64_t microFrames(int64_t nowMicroseconds) const;  // millionths of a C64 frame

    int64_t startMicroseconds_ = 0;
    int64_t baseMicroFrames_ = 0;
    int speedPercent_ = 100;
};

}  // namespace zorp
