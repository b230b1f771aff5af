#include "designer/CoverRegion.h"

namespace zorp {

namespace {

bool rowHolds(const BitmapView& bitmap, PcColor colour, int x, int y, int width)
{
    for (int c = 0; c < width; ++c)
        if (bitmap.pixel(x + c, y) == colour)
            return true;
    return false;
}

}  // namespace

int CalcOffset(const BitmapView& bitmap, PcColor colour, int x, int y, int yLimit)
{
    for (int r = 0; y + r <= yLimit; ++r)
        if (rowHolds(bitmap, colour, x, y + r, SpriteWidth))
            return r;
    return NoMatchingRow;
}

int CoverRegion(SpriteModel& model, const BitmapView& bitmap, int x1, int y1, int x2, int y2, const FrameDefaults& defaults)
{
    const PcColor colour = model.state.lastPickedColor;
    SpriteObject& object = model.current();
    const int before = object.frameCount;

    // The top-left corner of the colour's bounding box inside the region.
    for (int y = y1; y <= y2; ++y) {
        if (!rowHolds(bitmap, colour, x1, y, x2 - x1 + 1))
            continue;
        y1 = y;
        bool found = false;
        for (int x = x1; x <= x2 && !found; ++x)
            for (int yy = y1; yy <= y2 && !found; ++yy)
                if (bitmap.pixel(x, yy) == colour) {
                    x1 = x;
                    found = true;
                }
        break;
    }

    const int columns = (x2 - x1) / SpriteWidth + 1;
    const int rowSlots = (y2 - y1) / SpriteHeight + 1;
    for (int k = 0; k < columns && object.frameCount < FramesPerObject; ++k) {
        const int x = x1 + SpriteWidth * k;
        int b = y1;
        for (int n = 0; n < rowSlots && object.frameCount < FramesPerObject; ++n) {
            const int r = CalcOffset(bitmap, colour, x, b, y2);
            if (r == NoMatchingRow)
                break;
            CreateSprite(model, x, b + r, defaults);
            b += r + SpriteHeight;
        }
    }
    model.state.selectedFrame = object.frameCount - 1;
    return object.frameCount - before;
}

}  // namespace zorp
