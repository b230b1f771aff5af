// The animation program: the "animdisp.prg" displayer image, then the steps of an animation as the C64 shows them.
//
// A step is one stored object shown for a number of C64 frames (1/50 s). The program shows the steps in order
// and then again from the first (PlaybackMode::Loop), or back and forth without showing an end twice
// (PlaybackMode::PingPong: 0 1 2 1 0 1 ..), as the Animation page's sequence plays them. Every step's sprites
// stand where the object displayer shows that object: stored position (x, y), relative to the object's corner,
// at sprite position 24 + x, 50 + y (both kept modulo 256 first, as the object displayer does), the corner at
// the text screen's top-left corner. A step has at most 8 sprites: sprite i of its slot list is hardware sprite
// i (so a later sprite of the list is behind an earlier one where they overlap), with the slot's c64Color1 and
// mode; the step's Multi sprites share the multicolours of its first Multi sprite (c64Color3 for the %01
// pixels, c64Color2 for %11). The displayer switches all registers of the next step below the screen, so no
// frame shows parts of two steps.
//
// Use, from the session: AnimationRefusal(model, sequence) says why the sequence cannot be made into a program
// ("" when it can: show the text to the user and write nothing otherwise); AnimationProgramBytes(model,
// sequence, image), with the image read from "animdisp.prg", gives the file, or throws AnimationError with that
// same text. The lower-level forms take the steps as slot lists (AnimationProgramStepOf makes one from a stored
// object). The result is an ordinary C64 program file, started with SYS7424.
//
// The bytes: the 258-byte image (load address $1D00), whose last two bytes the writer sets to the last step's
// number (steps - 1) and the playback (0 loop, 1 ping-pong); at 258 the low and at 514 the high bytes of each
// step's record address (256 each); at 770 the sprites, 64 bytes each, one for every bank slot the steps use, in
// the order the steps first use them (pointer $80 + i, address $2000 + 64i); then one 38-byte record a step (see
// c64/animdisp.s).
#pragma once
#include "document/AnimationSequence.h"
#include "export/DisplayerImage.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorp {

constexpr int AnimationMaxSpritesPerStep = 8;
constexpr int AnimationMaxSlots = 128;  // sprite data $2000..$3FFF: the VIC's bank without the character ROM

constexpr uint16_t AnimationLoadAddress = 0x1D00;  // SYS7424
constexpr size_t AnimationLastStepOffset = DisplayerImageSize - 2;     // 256: $1DFE
constexpr size_t AnimationPlaybackOffset = DisplayerImageSize - 1;     // 257: $1DFF
constexpr size_t AnimationRecordLowTable = DisplayerImageSize;         // 258: $1E00
constexpr size_t AnimationRecordHighTable = DisplayerImageSize + 256;  // 514: $1F00
constexpr size_t AnimationSpritesOffset = DisplayerImageSize + 512;    // 770: $2000
constexpr size_t AnimationRecordSize = 38;
constexpr uint16_t AnimationShownStepAddress = 0x033C;  // where the running displayer keeps the step it shows

// One step as the program shows it.
struct AnimationProgramStep {
    std::vector<int> slotList;  // the stored object's bank slots in its list order (its slotList[0 .. slotCount))
    int delay = MinStepDelay;   // C64 frames the step is shown, MinStepDelay..MaxStepDelay
};

// Steps the C64 program cannot show; what() is a message for the user.
class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The step that shows `object` (its stored slots) for `delay` frames.
AnimationProgramStep AnimationProgramStepOf(const SpriteObject& object, int delay);

// Why the program cannot show `steps`, or "" when it can: no step, more than MaxAnimationSteps (255) steps, a delay
// outside 1..255, a step of more than 8 sprites, a slot outside the bank, more than 128 different slots. Steps
// are counted from 1 in the text.
std::string AnimationRefusal(const std::vector<AnimationProgramStep>& steps);

// The same for the session's sequence; a step naming an object that does not exist is refused too.
std::string AnimationRefusal(const SpriteModel& model, const AnimationSequence& sequence);

// The whole program file. Throws AnimationError (with AnimationRefusal's text) for steps it cannot show.
std::vector<uint8_t> AnimationProgramBytes(const SpriteBank& bank, const std::vector<AnimationProgramStep>& steps,
                                           PlaybackMode playback, const DisplayerImage& image);
std::vector<uint8_t> AnimationProgramBytes(const SpriteModel& model, const AnimationSequence& sequence,
                                           const DisplayerImage& image);

}  // namespace zorp
