// The Animation page's preview: one step drawn as the Browser's "Show" draws its object, in C64 colours on a
// C64 background colour, 1x or 2x, each object's corner at the view's top-left corner, the previous step
// optionally showing through as a faint onion skin. It redraws only what a new step covers.
#pragma once
#include "document/AnimationSequence.h"
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <vector>

namespace zorp {

// A rectangle left..right-1, top..bottom-1.
struct PreviewRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const PreviewRect&) const = default;
};

// The pixels object `objectIndex`'s stored sprites cover, relative to its corner; empty with no stored sprite
// or an object number outside the table.
PreviewRect StoredExtent(const SpriteModel& model, int objectIndex);

// The onion skin: a quarter of the step's colour over three quarters of the background.
PcColor OnionColour(PcColor colour, PcColor background);

// What the preview shows: the object of a step and the object under it as onion skin (-1 for none).
struct PreviewFrame {
    int object = -1;
    int onionObject = -1;
    bool operator==(const PreviewFrame&) const = default;
};

// The objects a playback position shows, with the sequence's onion-skin setting applied.
PreviewFrame FrameAt(const AnimationSequence& sequence, PlaybackPosition position);

class AnimationPreview {
public:
    // The next Show draws the whole view (after a store, a new background, a scale or a view size).
    void Invalidate() { valid_ = false; }

    // Shows `frame` in `view` on C64 colour `background` at `scale` (1 or 2). When the same frame is asked for
    // again it draws nothing. Otherwise it draws only the area the last frame and this one cover. Returns the
    // view pixels it drew (empty when it drew none).
    PreviewRect Show(PixelView view, const SpriteModel& model, PreviewFrame frame, int background, int scale);

private:
    PixelView scratch() { return PixelView{scratch_.data(), scratchWidth_, scratchHeight_, scratchWidth_}; }

    std::vector<uint32_t> scratch_;  // object pixels at 1x, in the view's pixel layout
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    bool valid_ = false;
    PreviewFrame shown_;
    PreviewRect shownArea_;  // object pixels the shown frame covers
    int background_ = -1;
    int scale_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
};

}  // namespace zorp
