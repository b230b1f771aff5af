#include "designer/AutoRules.h"

#include "model/C64Palettes.h"
#include "model/ColourDistance.h"

#include <algorithm>
#include <unordered_map>

namespace zorp {

namespace {

// Colour counts that remember the order in which colours were first met, for the tie rule.
class ColourCount {
public:
    void add(PcColor colour)
    {
        auto [entry, added] = counts_.try_emplace(colour, Entry{0, order_});
        if (added)
            ++order_;
        ++entry->second.count;
    }
    // The most frequent colour not in the excluded list; false when none is left.
    bool mostFrequent(const std::vector<PcColor>& excluded, PcColor& found) const
    {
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

private:
    struct Entry {
        long count;
        long firstMet;
    };
    std::unordered_map<PcColor, Entry> counts_;
    long order_ = 0;
};

void countFrame(ColourCount& count, const BitmapView& picture, const DesignSprite& frame, PcColor background)
{
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 24; ++c) {
            const PcColor colour = picture.pixel(frame.x + c, frame.y + r);
            if (colour != background && colour != OutsidePicture)
                count.add(colour);
        }
}

}  // namespace

PcColor FrameBackground(const BitmapView& picture, const DesignSprite& frame)
{
    const PcColor corner = picture.pixel(frame.x, frame.y);
    if (picture.pixel(frame.x + 23, frame.y) == corner && picture.pixel(frame.x, frame.y + 20) == corner &&
        picture.pixel(frame.x + 23, frame.y + 20) == corner)
        return corner;
    return White;
}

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

AutoRulesResult PickColorsAutomatically(SpriteModel& model, const BitmapView& picture, const std::vector<int>& frames)
{
    AutoRulesResult result;
    const int frameCount = model.current().frameCount;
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
        std::vector<PcColor> backgrounds;
        ColourCount pooled;
        for (int i = 0; i < frameCount; ++i)
            if (model.frame(i).mode == 1)
                backgrounds.push_back(FrameBackground(picture, model.frame(i)));
        for (int i = 0; i < frameCount; ++i)
            if (model.frame(i).mode == 1)
                countFrame(pooled, picture, model.frame(i), FrameBackground(picture, model.frame(i)));
        PcColor colour = 0;
        std::vector<PcColor> excluded = backgrounds;
        while (pair.size() < 2 && pooled.mostFrequent(excluded, colour)) {
            pair.push_back(colour);
            excluded.push_back(colour);
        }
        if (pair.size() == 1)
            pair.push_back(pair[0]);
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
        const PcColor background = FrameBackground(picture, frame);
        ColourCount count;
        countFrame(count, picture, frame, background);
        PcColor own = 0;
        std::vector<PcColor> excluded;
        if (frame.mode == 1)
            excluded = pair;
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
    }
    return result;
}

std::string AutoRulesStatus(const SpriteModel& model, const AutoRulesResult& result)
{
    if (result.changed.empty() && result.unchanged.empty())
        return "No sprites to pick colors for";
    std::string text;
    if (result.changed.empty()) {
        text = "No colors besides the background";
    } else {
        text = "Picked colors: ";
        const size_t shown = std::min<size_t>(result.changed.size(), 8);
        for (size_t i = 0; i < shown; ++i) {
            const int number = result.changed[i];
            text += (i ? ", " : "") + std::string("sprite ") + std::to_string(number) + " => " +
                    std::to_string(model.frame(number).c64Color1);
        }
        if (result.changed.size() > shown)
            text += ", ... (" + std::to_string(result.changed.size()) + " sprites)";
    }
    if (result.pairChosen)
        text += "; $D025 => " + std::to_string(result.pairC64[1]) + ", $D026 => " + std::to_string(result.pairC64[0]);
    if (!result.unchanged.empty() && !result.changed.empty())
        text += "; " + std::to_string(result.unchanged.size()) + " with only background left as they were";
    return text;
}

}  // namespace zorp
