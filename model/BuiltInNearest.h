// The nearest-colour grids of the built-in palettes under both distances, measured at build time by
// tools/MakeNearestTables.cpp with NearestMeasure, the code that fills a grid lazily. Each is kept with the colours
// and the distance it was measured for: a table starts from one only when its own colours are exactly these.
#pragma once
#include "model/NearestMeasure.h"
#include <cstddef>
#include <cstdint>

namespace zorp {

struct BuiltInNearestTable {
    C64PaletteTable colours;
    ColourDistance distance;
    const uint8_t* packed;  // packNearestGrid's form
    size_t packedSize;
};

extern const BuiltInNearestTable builtInNearestTables[];
extern const size_t builtInNearestTableCount;

}  // namespace zorp
