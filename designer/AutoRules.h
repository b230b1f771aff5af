// "Pick colors automatically": sets frames' pixel-picking rules from the pixels under them.
//
// The rules, in order:
// - A frame's background is the colour at its four corners when all four agree; when they disagree it is white
//   ($00FFFFFF). Background pixels and pixels outside the picture never become a rule.
// - HiRes frame: rule 1 is the most frequent colour other than the background. Rules 2 and 3 stay.
// - Multi frames share one pair of multicolours on the C64 ($D025 and $D026). The pair is chosen across every
//   Multi frame of the object together, also those not being set, so frames set one at a time get the same
//   pair: the two most frequent colours over all their pixels, leaving out every Multi frame's background.
//   The more frequent one becomes rule 2 (pair %11, $D026), the other rule 3 (pair %01, $D025); with only one such colour both
//   rules take it. Rule 1, the frame's own colour, is its most frequent colour other than its background and
//   the pair (or, when it has no other, its most frequent colour other than the background).
// - Ties go to the colour met first, reading the frames in number order and each row by row from the top.
// - A rule's C64 colour is the palette number of its colour when the colour is an entry of one of the
//   palettes a picture is reduced to, else the nearest C64 colour (CIEDE2000 in ZORP's own palette).
// - A frame with no colour besides its background keeps its rules. The frames keep their mode.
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
};

PcColor FrameBackground(const BitmapView& picture, const DesignSprite& frame);
int RuleC64Colour(PcColor colour);

// The frames a target means: the selected frame, the multi-selected ones or every frame of the object.
std::vector<int> AutoRulesFrames(const SpriteModel& model, AutoRulesTarget target);

AutoRulesResult PickColorsAutomatically(SpriteModel& model, const BitmapView& picture, const std::vector<int>& frames);

// The status-bar text of what was chosen.
std::string AutoRulesStatus(const SpriteModel& model, const AutoRulesResult& result);

}  // namespace zorp
