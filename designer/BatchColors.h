// Colours for many frames at once: one set of pixel-picking rules for all, the multi-selected or a range of
// frames, and the table of every frame's three C64 colours.
#pragma once
#include "model/SpriteModel.h"
#include <array>
#include <string>
#include <vector>

namespace zorp {

enum class BatchTarget { All = 0, MultiSelected = 1, Range = 2 };
enum class ModeSwitch { Keep = 0, HiRes = 1, Multi = 2 };  // "Don't switch", "HighRes", "MultiColor"

struct BatchColors {
    BatchTarget target = BatchTarget::All;
    int from = 0;  // used for Range only
    int to = 0;
    std::array<PcColor, 3> pc{};
    std::array<int32_t, 3> c64{};
    ModeSwitch mode = ModeSwitch::Keep;
};

// The message that refuses a number as a C64 colour.
std::string NotAC64ColourMessage(const std::string& text);

// "SET COLORS": the frames d..e of the target get the rules (and the mode when asked), and the last frame is
// selected. A range that spans fewer than two frames, ends past the last frame or is negative changes nothing
// and returns false. The colours must already be C64 colours.
bool SetColorsForFrames(SpriteModel& model, const BatchColors& colors);

// Header of the table column of frame k: "k (H)" for HiRes, "k (M)" otherwise.
std::string C64TableHeader(const SpriteModel& model, int k);

// The three C64 colours of each frame, in frameList order.
using C64ColourColumn = std::array<int32_t, 3>;
std::vector<C64ColourColumn> C64TableColumns(const SpriteModel& model);

// "SET Colors": writes the columns back, frame k from column k.
void SetC64Table(SpriteModel& model, const std::vector<C64ColourColumn>& columns);

}  // namespace zorp
