/*
 * Works out which objects a playback position shows and paints them into the view, touching as few
 * pixels as it can. FrameAt picks the objects, StoredExtent measures them, and Show redraws the
 * union of the old and the new area in a 1x scratch picture before copying that part to the view.
 * The scratch picture and the remembered frame carry over between calls, so changes that the
 * arguments do not reveal, such as edited sprites, need Invalidate first.
 */
#include "browser/AnimationPreview.h"

#include "model/BrowserViews.h"

#include <algorithm>

namespace zorp {

namespace {

PreviewRect united(PreviewRect a, PreviewRect b)
{
    // An empty rectangle must not take part: joining {24, 21, 48, 42} with {} by min and max would
    // stretch it to the origin.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

PreviewRect clipped(PreviewRect r, int width, int height)
{
    r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
    // A rectangle wholly outside comes out inverted, such as left 500 and right 450, and is turned
    // into the plain empty one.
    return r.empty() ? PreviewRect{} : r;
}

PreviewRect frameArea(const SpriteModel& model, PreviewFrame frame)
{
    return united(StoredExtent(model, frame.object), StoredExtent(model, frame.onionObject));
}

}  // namespace

PreviewRect StoredExtent(const SpriteModel& model, int objectIndex)
{
    if (objectIndex < 0 || objectIndex >= ObjectTableSize)
        return {};
    const SpriteObject& object = model.objects[static_cast<size_t>(objectIndex)];
    PreviewRect extent;
    for (int i = 0; i < object.slotCount; ++i) {
        const BankSlot& slot = model.slot(object.slotList[static_cast<size_t>(i)]);
        extent = united(extent, {slot.x, slot.y, slot.x + SpriteWidth, slot.y + SpriteHeight});
    }
    return extent;
}

PcColor OnionColour(PcColor colour, PcColor background)
{
    PcColor mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const PcColor c = (colour >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        // Each channel is mixed on its own with integer division: 200 over 40 gives (200 + 120) /
        // 4 = 80.
        mixed |= ((c + 3 * b) / 4) << shift;
    }
    return mixed;
}

PreviewFrame FrameAt(const AnimationSequence& sequence, PlaybackPosition position)
{
    const int count = static_cast<int>(sequence.steps.size());
    if (position.step < 0 || position.step >= count)
        return {};
    PreviewFrame frame{sequence.steps[static_cast<size_t>(position.step)].object, -1};
    if (sequence.onionSkin && position.previous >= 0 && position.previous < count) {
        const int onion = sequence.steps[static_cast<size_t>(position.previous)].object;
        // The same object underneath would be hidden by the step itself, so it is left out.
        if (onion != frame.object)
            frame.onionObject = onion;
    }
    return frame;
}

PreviewRect AnimationPreview::Show(PixelView view, const SpriteModel& model, PreviewFrame frame, int background, int scale)
{
    // Any scale other than 2 is drawn as 1.
    scale = scale == 2 ? 2 : 1;
    background &= 15;
    PreviewRect area;  // object pixels to draw
    if (!valid_ || background != background_ || scale != scale_ || view.width != viewWidth_ || view.height != viewHeight_) {
        // Rounded up so that an odd view edge is still covered: 451 pixels at scale 2 need 226.
        scratchWidth_ = (view.width + scale - 1) / scale;
        scratchHeight_ = (view.height + scale - 1) / scale;
        scratch_.assign(static_cast<size_t>(scratchWidth_) * static_cast<size_t>(scratchHeight_), 0);
        area = {0, 0, scratchWidth_, scratchHeight_};
    } else if (frame == shown_) {
        return {};
    } else {
        // The old area is included so that the last frame's pixels are wiped where the new one
        // does not reach.
        area = clipped(united(shownArea_, frameArea(model, frame)), scratchWidth_, scratchHeight_);
    }
    valid_ = true;
    background_ = background;
    scale_ = scale;
    viewWidth_ = view.width;
    viewHeight_ = view.height;
    shown_ = frame;
    shownArea_ = frameArea(model, frame);
    if (area.empty())
        return {};

    PixelView pixels = scratch();
    const PcColor backgroundPc = model.palette[static_cast<size_t>(background)];
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels.setPc(x, y, backgroundPc);
    if (frame.onionObject >= 0) {
        // The onion object is drawn in full colour, then faded, and only then covered by the
        // step's object, which must keep its own colours. The area was cleared above, so no pixel
        // is faded twice.
        ShowStoredObject(pixels, model, frame.onionObject, 0, 0);
        const PreviewRect onion = clipped(StoredExtent(model, frame.onionObject), scratchWidth_, scratchHeight_);
        for (int y = onion.top; y < onion.bottom; ++y)
            for (int x = onion.left; x < onion.right; ++x)
                if (pixels.pc(x, y) != backgroundPc)
                    pixels.setPc(x, y, OnionColour(pixels.pc(x, y), backgroundPc));
    }
    if (frame.object >= 0)
        ShowStoredObject(pixels, model, frame.object, 0, 0);

    const PreviewRect drawn = clipped({area.left * scale, area.top * scale, area.right * scale, area.bottom * scale}, view.width, view.height);
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        const uint32_t* from = scratch_.data() + static_cast<size_t>(y / scale) * static_cast<size_t>(scratchWidth_);
        // The stride counts pixels, not bytes, as the pointer is to 32-bit values.
        uint32_t* to = view.bits + static_cast<long>(y) * view.stride;
        for (int x = drawn.left; x < drawn.right; ++x)
            to[x] = from[x / scale];
    }
    return drawn;
}

}  // namespace zorp
