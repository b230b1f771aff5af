// "Pick colors automatically": sets frames' pixel-picking rules from the pixels under them.
//
// The rules, in order:
// - The background is the picture's background colour (model/PictureBackground.h): the colour of the most pixels
//   of the whole picture (of the reduced one, once it was reduced), or the one the user picked. It is the same for
//   every frame, so a frame on a sheet whose corners touch neighbouring graphics still finds it. Background pixels
//   and pixels outside the picture never become a rule, and a shared multicolour is never the background.
// - HiRes frame: rule 1 is the most frequent colour other than the background. Rules 2 and 3 stay.
// - Multi frames share one pair of multicolours on the C64 ($D025 and $D026). The pair is chosen across every
//   Multi frame of the object together, also those not being set, so frames set one at a time get the same
//   pair: the two colours that, with each frame's own colour beside them, cover the most pixels of all those
//   frames (among the 16 most frequent colours; on equal cover the more frequent colours win). The more frequent
//   one becomes rule 2 (pair %11, $D026), the other rule 3 (pair %01, $D025); with only one such colour both
//   rules take it. Rule 1, the frame's own colour, is its most frequent colour other than its background and
//   the pair (or, when it has no other, its most frequent colour other than the background).
// - Ties go to the colour met first, reading the frames in number order and each row by row from the top.
// - A rule's C64 colour is the palette number of its colour when the colour is an entry of one of the
//   palettes a picture is reduced to, else the nearest C64 colour (CIEDE2000 in ZORP's own palette).
// - A frame with no colour besides its background keeps its rules. The frames keep their mode.
// - A frame with more colours than its mode shows is named in the status with the pixels its rules leave out.
#pragma once
#include "model/BitmapView.h"
#include "model/SpriteModel.h"
#include <string>
#include <vector>

namespace zorp {

enum class AutoRulesTarget { Selected = 0, MultiSelected = 1, All = 2 };

struct AutoRulesResult {
    std::vector<int> changed;   // frames whose rules were set, in number order
    std::vector<int> unchanged; // frames with nothing but background
    bool pairChosen = false;    // the Multi frames' shared pair was set
    PcColor pairPc[2] = {0, 0}; // rule 2 (pair %11, $D026) and rule 3 (pair %01, $D025)
    int pairC64[2] = {0, 0};
    PcColor background = 0;     // the picture's background the rules were picked against
    struct LeftOut {
        int frame;
        long pixels;
    };
    std::vector<LeftOut> leftOut;  // changed frames whose rules leave pixels out, in number order
};

int RuleC64Colour(PcColor colour);

// The frames a target means: the selected frame, the multi-selected ones or every frame of the object.
std::vector<int> AutoRulesFrames(const SpriteModel& model, AutoRulesTarget target);

AutoRulesResult PickColorsAutomatically(SpriteModel& model, const BitmapView& picture, const std::vector<int>& frames,
                                        PcColor background);

// The status-bar text of what was chosen.
std::string AutoRulesStatus(const SpriteModel& model, const AutoRulesResult& result);

}  // namespace zorp
