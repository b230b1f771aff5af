/*
 * Writes colours into many frames of the current object and exchanges their C64 colours with a
 * table of one column per frame. SetColorsForFrames goes by frame number, while the table
 * functions go through frameList: column k belongs to the frame whose number stands at position k,
 * and reading and writing back must agree on that.
 */
#include "designer/BatchColors.h"

namespace zorp {

std::string NotAC64ColourMessage(const std::string& text) { return "'" + text + "' is not a C64 colour (0..15)"; }

bool SetColorsForFrames(SpriteModel& model, const BatchColors& colors)
{
    const int frameCount = model.current().frameCount;
    int d = 0;
    int e = frameCount - 1;
    if (colors.target == BatchTarget::Range) {
        d = colors.from;
        e = colors.to;
    }
    // Checked before the first write, so a refusal leaves the model as it was. d >= e turns away
    // the range 3 to 3, and also an object of one frame under any target, where d and e are both
    // 0.
    if (d >= e || e >= frameCount || d < 0 || e < 0)
        return false;
    for (int i = d; i <= e; ++i) {
        if (colors.target == BatchTarget::MultiSelected && model.multiSelected[static_cast<size_t>(i)] != 1)
            continue;
        DesignSprite& frame = model.frame(i);
        frame.c64Color1 = colors.c64[0];
        frame.c64Color2 = colors.c64[1];
        frame.c64Color3 = colors.c64[2];
        frame.pcColor1 = colors.pc[0];
        frame.pcColor2 = colors.pc[1];
        frame.pcColor3 = colors.pc[2];
        // Keep matches neither branch, so each frame stays in its own mode.
        if (colors.mode == ModeSwitch::HiRes)
            frame.mode = 0;
        else if (colors.mode == ModeSwitch::Multi)
            frame.mode = 1;
    }
    model.state.selectedFrame = frameCount - 1;
    return true;
}

std::string C64TableHeader(const SpriteModel& model, int k)
{
    const int f = model.current().frameList[static_cast<size_t>(k)];
    return std::to_string(k) + (model.frame(f).mode != 0 ? " (M)" : " (H)");
}

std::vector<C64ColourColumn> C64TableColumns(const SpriteModel& model)
{
    std::vector<C64ColourColumn> columns;
    const SpriteObject& object = model.current();
    for (int k = 0; k < object.frameCount; ++k) {
        const DesignSprite& frame = model.frame(object.frameList[static_cast<size_t>(k)]);
        columns.push_back({frame.c64Color1, frame.c64Color2, frame.c64Color3});
    }
    return columns;
}

void SetC64Table(SpriteModel& model, const std::vector<C64ColourColumn>& columns)
{
    const SpriteObject& object = model.current();
    // The shorter of the two lengths ends the loop; frames beyond the last column keep their
    // colours.
    for (int k = 0; k < object.frameCount && k < static_cast<int>(columns.size()); ++k) {
        DesignSprite& frame = model.frame(object.frameList[static_cast<size_t>(k)]);
        const C64ColourColumn& column = columns[static_cast<size_t>(k)];
        frame.c64Color1 = column[0];
        frame.c64Color2 = column[1];
        frame.c64Color3 = column[2];
    }
}

}  // namespace zorp
