// The picture's background colour: the colour most of its pixels have, unless the user picked one.
#pragma once
#include "model/BitmapView.h"

namespace zorp {

// The user's own background, picked with the eyedropper; when not chosen the most frequent colour counts.
struct BackgroundChoice {
    bool chosen = false;
    PcColor colour = 0;
    bool operator==(const BackgroundChoice&) const = default;
};

// The colour of the most pixels of the whole picture; on a tie the colour met first, reading row by row from the
// top. An empty picture gives white.
PcColor MostFrequentColour(const BitmapView& picture);

// The chosen colour, else the most frequent one.
PcColor PictureBackground(const BitmapView& picture, const BackgroundChoice& choice);

}  // namespace zorp
