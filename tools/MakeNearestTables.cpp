// Writes the C++ source of builtInNearestTables: every point of the nearest-colour grid of each built-in palette
// under each distance, measured by NearestMeasure. Run by the build; usage: zorp_make_nearest_tables OUT.cpp
#include "model/C64Palettes.h"
#include "model/NearestMeasure.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace zorp;

// Builds the complete generated source in memory and opens the output only once it is finished.
// For each palette and distance it measures a full grid, packs it, and appends the bytes to one
// string and a descriptive row to another. Both use the same running number, which ties a row to
// its array.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorp_make_nearest_tables OUT.cpp\n");
        return 2;
    }
    std::string text = "// Made by zorp_make_nearest_tables (tools/MakeNearestTables.cpp) at build time.\n"
                       "#include \"model/BuiltInNearest.h\"\n\nnamespace zorp {\n\nnamespace {\n\n";
    std::string entries;
    char buffer[128];
    // Numbers the arrays in loop order, two per palette: choice 1 gets packed2 for Ciede2000 and
    // packed3 for Rgb.
    int count = 0;
    for (int choice = 0; choice < PaletteChoiceCount; ++choice)
        for (ColourDistance distance : {ColourDistance::Ciede2000, ColourDistance::Rgb}) {
            const C64PaletteTable& colours = paletteColours(static_cast<PaletteChoice>(choice));
            const NearestMeasure measure(colours, distance);
            std::vector<uint8_t> grid(static_cast<size_t>(NearestGridSize));
            for (int r = 0; r < NearestLevels; ++r)
                for (int g = 0; g < NearestLevels; ++g)
                    for (int b = 0; b < NearestLevels; ++b)
                        grid[static_cast<size_t>(nearestGridIndex(r, g, b))] = measure(r, g, b);
            const std::vector<uint8_t> packed = packNearestGrid(grid);
            std::snprintf(buffer, sizeof buffer, "constexpr uint8_t packed%d[] = {", count);
            text += buffer;
            for (size_t i = 0; i < packed.size(); ++i) {
                // Starts a new line before bytes 0, 32, 64 and so on; the comma after the last
                // byte is legal in an initialiser.
                std::snprintf(buffer, sizeof buffer, "%s%u,", i % 32 == 0 ? "\n" : "", static_cast<unsigned>(packed[i]));
                text += buffer;
            }
            text += "\n};\n\n";
            entries += "    {{";
            for (size_t i = 0; i < 16; ++i) {
                std::snprintf(buffer, sizeof buffer, "%s0x%06Xu", i == 0 ? "" : ", ", colours[i]);
                entries += buffer;
            }
            // The compiler works out each length through sizeof, so the array must be defined
            // above its row.
            std::snprintf(buffer, sizeof buffer, "}, ColourDistance::%s, packed%d, sizeof packed%d},\n",
                          distance == ColourDistance::Rgb ? "Rgb" : "Ciede2000", count, count);
            entries += buffer;
            ++count;
        }
    // Rows join the text only now, after all the arrays they name.
    text += "}  // namespace\n\nconst BuiltInNearestTable builtInNearestTables[] = {\n" + entries + "};\n";
    std::snprintf(buffer, sizeof buffer, "const size_t builtInNearestTableCount = %d;\n", count);
    text += buffer;
    text += "\n}  // namespace zorp\n";

    std::FILE* out = std::fopen(argv[1], "wb");
    // The order matters: nothing is written to a null file, and fclose is checked because buffered
    // bytes may fail only then.
    if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "zorp_make_nearest_tables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
