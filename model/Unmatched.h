// The pixels a store leaves out: under a frame, neither the picture's background nor matched by one of its rules.
//
// A HiRes frame matches the colour of rule 1, a Multi frame the colours of rules 1 to 3. Pixels outside the
// picture are not counted. The store itself does not look at the background; this only says what it dropped.
#pragma once
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <string>
#include <vector>

namespace zorp {

struct FrameUnmatched {
    int frame = 0;
    long pixels = 0;
    bool operator==(const FrameUnmatched&) const = default;
};

// Whether a pixel of the colour under the frame is background or takes one of its rules.
bool PixelMatched(const DesignSprite& frame, PcColor colour, PcColor background);

long UnmatchedInFrame(const DesignSprite& frame, const BitmapView& picture, PcColor background);

// The frames of object `objectIndex` a store converts (with visibleLayersOnly, those of visible layers) that have
// unmatched pixels, in number order.
std::vector<FrameUnmatched> UnmatchedPixels(const SpriteModel& model, int objectIndex, const BitmapView& picture,
                                            PcColor background, bool visibleLayersOnly);

long TotalUnmatched(const std::vector<FrameUnmatched>& frames);

// "37 pixels matched no colour rule in frames 2, 5 and 7"; empty when nothing was left out.
std::string UnmatchedText(const std::vector<FrameUnmatched>& frames);

// A list of numbers as a sentence: "2", "2 and 5", "2, 5 and 7".
std::string NumberList(const std::vector<int>& numbers);

// Every unmatched pixel of the current object's stored frames, as picture positions (each once), row by row.
struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
};
std::vector<PicturePoint> UnmatchedPoints(const SpriteModel& model, const BitmapView& picture, PcColor background,
                                          bool visibleLayersOnly);

}  // namespace zorp
