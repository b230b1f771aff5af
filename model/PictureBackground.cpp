#include "model/PictureBackground.h"

#include <unordered_map>

namespace zorp {

PcColor MostFrequentColour(const BitmapView& picture)
{
    struct Entry {
        long count = 0;
        long firstMet = 0;
    };
    std::unordered_map<uint32_t, Entry> counts;
    long met = 0;
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.bits + static_cast<long>(y) * picture.stride;
        // Runs of one colour are counted at once: a sheet's ground and a reduced picture have long runs.
        for (int x = 0; x < picture.width;) {
            const uint32_t word = row[x] & 0xFFFFFFu;
            int end = x + 1;
            while (end < picture.width && (row[end] & 0xFFFFFFu) == word)
                ++end;
            auto [entry, added] = counts.try_emplace(word, Entry{0, met});
            if (added)
                ++met;
            entry->second.count += end - x;
            x = end;
        }
    }
    if (counts.empty())
        return White;
    uint32_t best = 0;
    const Entry* bestEntry = nullptr;
    for (const auto& [word, entry] : counts)
        if (!bestEntry || entry.count > bestEntry->count ||
            (entry.count == bestEntry->count && entry.firstMet < bestEntry->firstMet)) {
            bestEntry = &entry;
            best = word;
        }
    return pcFromArgb(best);
}

PcColor PictureBackground(const BitmapView& picture, const BackgroundChoice& choice)
{
    return choice.chosen ? choice.colour : MostFrequentColour(picture);
}

}  // namespace zorp
