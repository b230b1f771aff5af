/*
 * Chooses pixel-picking rules by counting the colours in each frame's 24 by 21 pixels.
 * PickColorsAutomatically tidies the list of frames, lets BestPair find the shared pair when a
 * Multi frame is among them, then writes the rules frame by frame and records what they leave out.
 * ColourCount carries the counts through all of this, and the order in which it meets colours
 * settles ties, so the scanning order is part of the result. AutoRulesStatus reads colours back
 * from the model, so it has to run before the rules change again.
 */
#include "designer/AutoRules.h"

#include "model/C64Palettes.h"
#include "model/ColourDistance.h"
#include "model/Unmatched.h"

#include <algorithm>
#include <unordered_map>

namespace zorp {

namespace {

// Colour counts that remember the order in which colours were first met, for the tie rule.
class ColourCount {
public:
    void add(PcColor colour)
    {
        // try_emplace leaves the entry of a known colour alone, so firstMet keeps its first value
        // and order_ moves on only for a new colour.
        auto [entry, added] = counts_.try_emplace(colour, Entry{0, order_});
        if (added)
            ++order_;
        ++entry->second.count;
    }
    // The most frequent colour not in the excluded list; false when none is left.
    bool mostFrequent(const std::vector<PcColor>& excluded, PcColor& found) const
    {
        // The map has no order to rely on, so equal counts are settled by firstMet; without it the
        // winner could depend on the hashing. When false is returned, found has not been written.
        const Entry* best = nullptr;
        for (const auto& [colour, entry] : counts_) {
            if (std::find(excluded.begin(), excluded.end(), colour) != excluded.end())
                continue;
            if (!best || entry.count > best->count || (entry.count == best->count && entry.firstMet < best->firstMet)) {
                best = &entry;
                found = colour;
            }
        }
        return best != nullptr;
    }

    long countOf(PcColor colour) const
    {
        const auto found = counts_.find(colour);
        return found == counts_.end() ? 0 : found->second.count;
    }
    // Every colour, the most frequent first, ties in the order met.
    std::vector<PcColor> ranked() const
    {
        // The pointers lead into counts_ and stay good because the map does not change before the
        // colours are copied out.
        std::vector<std::pair<const Entry*, PcColor>> entries;
        for (const auto& [colour, entry] : counts_)
            entries.push_back({&entry, colour});
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.first->count != b.first->count ? a.first->count > b.first->count
                                                    : a.first->firstMet < b.first->firstMet;
        });
        std::vector<PcColor> colours;
        for (const auto& entry : entries)
            colours.push_back(entry.second);
        return colours;
    }

private:
    struct Entry {
        long count;
        long firstMet;
    };
    std::unordered_map<PcColor, Entry> counts_;
    long order_ = 0;
};

// Adds to whatever the count already holds, so calling it for several frames pools them. Rows form
// the outer loop, which fixes the order in which colours are met.
void countFrame(ColourCount& count, const BitmapView& picture, const DesignSprite& frame, PcColor background)
{
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 24; ++c) {
            const PcColor colour = picture.pixel(frame.x + c, frame.y + r);
            if (colour != background && colour != OutsidePicture)
                count.add(colour);
        }
}

// The pixels a frame shows with the pair: the pair's own and those of its most frequent other colour (rule 1).
long covered(const ColourCount& frame, const std::vector<PcColor>& top, PcColor first, PcColor second)
{
    // The frame's own colour is the first of its ranked colours outside the pair. With 100 red, 60
    // blue and 30 green pixels and the pair red and green, own is 60 and the cover 100 + 30 + 60 =
    // 190.
    long own = 0;
    for (PcColor colour : top)
        if (colour != first && colour != second) {
            own = frame.countOf(colour);
            break;
        }
    return frame.countOf(first) + (second == first ? 0 : frame.countOf(second)) + own;
}

// The pair that leaves the fewest pixels of all Multi frames out. Candidates are the most frequent colours
// pooled over those frames; on equal cover the pair of the more frequent colours wins, so a sheet whose two most
// frequent colours are the best pair gets them. The more frequent colour of the pair comes first.
std::vector<PcColor> BestPair(const ColourCount& pooled, const std::vector<ColourCount>& frames)
{
    // Bounds the work: 16 candidates make at most 120 pairs, and each pair is tried on every Multi
    // frame.
    constexpr size_t Candidates = 16;
    std::vector<PcColor> candidates = pooled.ranked();
    if (candidates.size() > Candidates)
        candidates.resize(Candidates);
    // The result has either no entry or exactly two, and the caller reads both entries once it is
    // not empty. A single colour is therefore entered twice.
    if (candidates.empty())
        return {};
    if (candidates.size() == 1)
        return {candidates[0], candidates[0]};
    std::vector<std::vector<PcColor>> tops;
    for (const ColourCount& frame : frames) {
        std::vector<PcColor> top = frame.ranked();
        // Three are enough for covered(): the pair can take away two of them at most, so the third
        // is still there as the frame's own colour.
        if (top.size() > 3)
            top.resize(3);
        tops.push_back(std::move(top));
    }
    long bestCover = -1;
    std::vector<PcColor> best;
    for (size_t i = 0; i < candidates.size(); ++i)
        for (size_t j = i + 1; j < candidates.size(); ++j) {
            long cover = 0;
            for (size_t f = 0; f < frames.size(); ++f)
                cover += covered(frames[f], tops[f], candidates[i], candidates[j]);
            // Strictly greater keeps the earlier pair on equal cover. The list is ranked and the
            // pairs come as (0,1), (0,2) and so on, so the earlier one holds the more frequent
            // colours; j > i puts the more frequent colour of a pair first.
            if (cover > bestCover) {
                bestCover = cover;
                best = {candidates[i], candidates[j]};
            }
        }
    return best;
}

}  // namespace

int RuleC64Colour(PcColor colour)
{
    const int exact = exactC64Colour(colour);
    if (exact >= 0)
        return exact;
    return nearestC64Colour(paletteColours(PaletteChoice::Zorp), ColourDistance::Ciede2000, redOf(colour),
                            greenOf(colour), blueOf(colour));
}

std::vector<int> AutoRulesFrames(const SpriteModel& model, AutoRulesTarget target)
{
    std::vector<int> frames;
    const int frameCount = model.current().frameCount;
    switch (target) {
    case AutoRulesTarget::Selected:
        // A selection outside the object's frames, such as a negative number, gives an empty list.
        if (model.state.selectedFrame >= 0 && model.state.selectedFrame < frameCount)
            frames.push_back(model.state.selectedFrame);
        break;
    case AutoRulesTarget::MultiSelected:
        for (int i = 0; i < frameCount; ++i)
            if (model.multiSelected[static_cast<size_t>(i)] != 0)
                frames.push_back(i);
        break;
    case AutoRulesTarget::All:
        for (int i = 0; i < frameCount; ++i)
            frames.push_back(i);
        break;
    }
    return frames;
}

AutoRulesResult PickColorsAutomatically(SpriteModel& model, const BitmapView& picture, const std::vector<int>& frames,
                                        PcColor background)
{
    AutoRulesResult result;
    result.background = background;
    const int frameCount = model.current().frameCount;
    // Numbers outside the object and repeats are dropped and the rest is sorted: 5, 2, 5, 40 in an
    // object of ten frames becomes 2, 5. The lists in the result take their number order from
    // this.
    std::vector<int> chosen;
    for (int frame : frames)
        if (frame >= 0 && frame < frameCount && std::find(chosen.begin(), chosen.end(), frame) == chosen.end())
            chosen.push_back(frame);
    std::sort(chosen.begin(), chosen.end());

    // The shared pair, from every Multi frame of the object, when one of the chosen frames is Multi.
    const bool anyMulti =
        std::any_of(chosen.begin(), chosen.end(), [&](int frame) { return model.frame(frame).mode == 1; });
    std::vector<PcColor> pair;
    if (anyMulti) {
        ColourCount pooled;
        std::vector<ColourCount> frameCounts;
        for (int i = 0; i < frameCount; ++i)
            if (model.frame(i).mode == 1) {
                // Each Multi frame is counted twice: into the pool, which ranks the candidates,
                // and into a count of its own, by which BestPair measures the cover.
                countFrame(pooled, picture, model.frame(i), background);
                frameCounts.emplace_back();
                countFrame(frameCounts.back(), picture, model.frame(i), background);
            }
        pair = BestPair(pooled, frameCounts);
        // The pair is empty when the Multi frames hold nothing but background. pairChosen then
        // stays false, and no frame's rules 2 and 3 are written.
        if (!pair.empty()) {
            result.pairChosen = true;
            for (size_t k = 0; k < 2; ++k) {
                result.pairPc[k] = pair[k];
                result.pairC64[k] = RuleC64Colour(pair[k]);
            }
        }
    }

    for (int number : chosen) {
        DesignSprite& frame = model.frame(number);
        ColourCount count;
        countFrame(count, picture, frame, background);
        PcColor own = 0;
        std::vector<PcColor> excluded;
        if (frame.mode == 1)
            excluded = pair;
        // The second call matters when the pair has used up all of the frame's colours: a Multi
        // frame with only red pixels under the pair red and blue still gets red as rule 1. When
        // that call fails too, the frame has only background and is skipped with its rules
        // untouched.
        if (!count.mostFrequent(excluded, own) && !count.mostFrequent({}, own)) {
            result.unchanged.push_back(number);
            continue;
        }
        frame.pcColor1 = own;
        frame.c64Color1 = RuleC64Colour(own);
        if (frame.mode == 1 && result.pairChosen) {
            frame.pcColor2 = result.pairPc[0];
            frame.c64Color2 = result.pairC64[0];
            frame.pcColor3 = result.pairPc[1];
            frame.c64Color3 = result.pairC64[1];
        }
        result.changed.push_back(number);
        // Has to follow the assignments above, because the pixels are judged by the rules the
        // frame now carries.
        const long leftOut = UnmatchedInFrame(frame, picture, background);
        if (leftOut > 0)
            result.leftOut.push_back({number, leftOut});
    }
    return result;
}

std::string AutoRulesStatus(const SpriteModel& model, const AutoRulesResult& result)
{
    // Each frame that was accepted lands in one of the two lists, so both are empty only when
    // there was no valid frame at all.
    if (result.changed.empty() && result.unchanged.empty())
        return "No sprites to pick colors for";
    std::string text;
    if (result.changed.empty()) {
        text = "No colors besides the background";
    } else {
        text = "Picked colors: ";
        // Eight sprites at most are spelled out. With twelve changed frames the eighth is followed
        // by ", ... (12 sprites)", which gives the total and not the rest.
        const size_t shown = std::min<size_t>(result.changed.size(), 8);
        for (size_t i = 0; i < shown; ++i) {
            const int number = result.changed[i];
            text += (i ? ", " : "") + std::string("sprite ") + std::to_string(number) + " => " +
                    std::to_string(model.frame(number).c64Color1);
        }
        if (result.changed.size() > shown)
            text += ", ... (" + std::to_string(result.changed.size()) + " sprites)";
    }
    // The pair is stored as rule 2, then rule 3, and $D025 belongs to rule 3, hence index 1 before
    // index 0.
    if (result.pairChosen)
        text += "; $D025 => " + std::to_string(result.pairC64[1]) + ", $D026 => " + std::to_string(result.pairC64[0]);
    // When no frame changed, the opening words of the text have already said so.
    if (!result.unchanged.empty() && !result.changed.empty())
        text += "; " + std::to_string(result.unchanged.size()) + " with only background left as they were";
    if (!result.leftOut.empty()) {
        text += "; more colors than the mode shows in ";
        for (size_t i = 0; i < result.leftOut.size(); ++i)
            text += (i ? ", " : "") + std::string("sprite ") + std::to_string(result.leftOut[i].frame) + " (" +
                    std::to_string(result.leftOut[i].pixels) + (result.leftOut[i].pixels == 1 ? " pixel" : " pixels") +
                    " left out)";
    }
    return text;
}

}  // namespace zorp
