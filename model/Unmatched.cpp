/*
 * Compares the picture with the colour rules of an object's frames and reports what no rule takes.
 * PixelMatched decides a single pixel, and both the counts and UnmatchedPoints rest on it, so they
 * agree on what is unmatched. Counts go from UnmatchedPixels through TotalUnmatched into the
 * sentence of UnmatchedText, while UnmatchedPoints yields positions. Counts are per frame, so a
 * pixel under two overlapping frames can count twice there but appears once among the points.
 */
#include "model/Unmatched.h"

#include "model/Objects.h"

#include <algorithm>

namespace zorp {

namespace {

bool stored(const SpriteModel& model, const DesignSprite& frame, bool visibleLayersOnly)
{
    // The range test must come before the lookup, because a negative layer cast to size_t would
    // index far outside the table. A frame whose layer is out of range thus counts as not visible.
    return !visibleLayersOnly ||
           (frame.layer >= 0 && frame.layer < LayerCount && model.layers.visible[static_cast<size_t>(frame.layer)]);
}

}  // namespace

bool PixelMatched(const DesignSprite& frame, PcColor colour, PcColor background)
{
    if (colour == background || colour == OutsidePicture || colour == frame.pcColor1)
        return true;
    return frame.mode == 1 && (colour == frame.pcColor2 || colour == frame.pcColor3);
}

long UnmatchedInFrame(const DesignSprite& frame, const BitmapView& picture, PcColor background)
{
    long count = 0;
    for (int r = 0; r < SpriteHeight; ++r)
        for (int c = 0; c < SpriteWidth; ++c)
            if (!PixelMatched(frame, picture.pixel(frame.x + c, frame.y + r), background))
                ++count;
    return count;
}

std::vector<FrameUnmatched> UnmatchedPixels(const SpriteModel& model, int objectIndex, const BitmapView& picture,
                                            PcColor background, bool visibleLayersOnly)
{
    std::vector<FrameUnmatched> result;
    const std::vector<DesignSprite> frames = FramesOf(model, objectIndex);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!stored(model, frames[i], visibleLayersOnly))
            continue;
        const long pixels = UnmatchedInFrame(frames[i], picture, background);
        // The number kept is the index in FramesOf, from 0, so a skipped frame leaves a gap in the
        // numbers.
        if (pixels > 0)
            result.push_back({static_cast<int>(i), pixels});
    }
    return result;
}

long TotalUnmatched(const std::vector<FrameUnmatched>& frames)
{
    long total = 0;
    for (const FrameUnmatched& frame : frames)
        total += frame.pixels;
    return total;
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // With 2, 5 and 7, i = 1 writes ", " and i = 2, the last, writes " and ".
        if (i > 0)
            text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string UnmatchedText(const std::vector<FrameUnmatched>& frames)
{
    const long total = TotalUnmatched(frames);
    if (total == 0)
        return {};
    std::vector<int> numbers;
    for (const FrameUnmatched& frame : frames)
        numbers.push_back(frame.frame);
    return std::to_string(total) + (total == 1 ? " pixel" : " pixels") + " matched no colour rule in " +
           (numbers.size() == 1 ? "frame " : "frames ") + NumberList(numbers);
}

std::vector<PicturePoint> UnmatchedPoints(const SpriteModel& model, const BitmapView& picture, PcColor background,
                                          bool visibleLayersOnly)
{
    std::vector<PicturePoint> points;
    for (const DesignSprite& frame : FramesOf(model, model.state.currentObject)) {
        if (!stored(model, frame, visibleLayersOnly))
            continue;
        for (int r = 0; r < SpriteHeight; ++r)
            for (int c = 0; c < SpriteWidth; ++c)
                if (!PixelMatched(frame, picture.pixel(frame.x + c, frame.y + r), background))
                    points.push_back({frame.x + c, frame.y + r});
    }
    // Overlapping frames can add the same position twice. Sorting by y, then x, puts equals side
    // by side, which std::unique needs.
    std::sort(points.begin(), points.end(),
              [](const PicturePoint& a, const PicturePoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace zorp
