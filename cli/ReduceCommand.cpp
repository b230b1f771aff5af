/*
 * Turns a command line into reduction options and writes the reduced picture as a PNG.
 * RunReduceCommand does all its work inside RunCommand: it parses, refuses wrong usage by throwing
 * UsageError, has ParseReduceOptions turn the option texts into values, and only then loads,
 * reduces, encodes and saves. The defaults stand in the parser's table, so ParseReduceOptions
 * itself knows none and refuses an empty text.
 */
#include "cli/ReduceCommand.h"

#include "cli/CommandCodecs.h"
#include "cli/CommandFrame.h"
#include "cli/CommandOptions.h"
#include "cli/CommandPictures.h"
#include "designer/PictureReduction.h"
#include "document/SaveFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace zorp {

namespace {

// The names of one option's values; a value's index is its number in the reduce panel's list.
template <size_t N> int valueIndex(const char* option, const std::string& value, const std::array<const char*, N>& names)
{
    // Only an exact match counts, case included: for the distance "rgb" gives 1, while "RGB" is
    // refused.
    for (size_t i = 0; i < N; ++i)
        if (value == names[i])
            return static_cast<int>(i);
    std::string wanted;
    // The separator depends on the position: nothing before the first name, " or " before the
    // last, a comma otherwise. Three names give "zorp, pepto or colodore", two give "ciede2000 or
    // rgb".
    for (size_t i = 0; i < N; ++i)
        wanted += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + names[i];
    throw UsageError(std::string("--") + option + " wants " + wanted + ", not \"" + value + "\"");
}

// The index of a name is cast straight to PaletteChoice, so the order here has to follow that
// enum. The next two arrays are tied to ColourDistance and Dither in the same way.
constexpr std::array<const char*, 3> PaletteNames = {"zorp", "pepto", "colodore"};
constexpr std::array<const char*, 2> DistanceNames = {"ciede2000", "rgb"};
constexpr std::array<const char*, 5> DitherNames = {"none", "bayer2", "bayer4", "bayer8", "floyd-steinberg"};

}  // namespace

ReduceOptions ParseReduceOptions(const std::string& palette, const std::string& distance, const std::string& dither,
                                 const std::string& strength, bool multicolour)
{
    ReduceOptions options;
    options.palette = static_cast<PaletteChoice>(valueIndex("palette", palette, PaletteNames));
    options.distance = static_cast<ColourDistance>(valueIndex("distance", distance, DistanceNames));
    options.dither = static_cast<Dither>(valueIndex("dither", dither, DitherNames));
    int percent = -1;
    const bool ok = DecimalNumber(strength, percent);
    // Both ends are allowed: 0 and 100 pass, 101 is refused.
    if (!ok || percent < 0 || percent > 100)
        throw UsageError("--strength wants a number from 0 to 100, not \"" + strength + "\"");
    options.strength = percent;
    options.multicolourPixels = multicolour;
    return options;
}

std::string ReduceUsageText()
{
    return "  zorp reduce IN -o OUT.png [--palette zorp|pepto|colodore] [--distance ciede2000|rgb]\n"
           "                  [--dither none|bayer2|bayer4|bayer8|floyd-steinberg] [--strength N] [--multicolour]\n"
           "                           writes the picture reduced to the 16 C64 colours, the same pixels as\n"
           "                           the window's \"Reduce picture to C64 colors\"; the defaults are the panel's\n"
           "                           (zorp, ciede2000, none, 100)\n";
}

int RunReduceCommand(const std::vector<std::string>& arguments)
{
    return RunCommand([&] {
        CommandOptions parser({{{"h", "help"}},
                               {{"o", "output"}, true},
                               {{"palette"}, true, "zorp"},
                               {{"distance"}, true, "ciede2000"},
                               {{"dither"}, true, "none"},
                               {{"strength"}, true, "100"},
                               {{"multicolour"}}});
        if (!parser.parse(arguments))
            throw UsageError(parser.errorText());
        // Comes before the checks on the picture and the output, so that "zorp reduce --help"
        // works with neither of them given.
        if (parser.isSet("help")) {
            std::fputs(UsageText().c_str(), stdout);
            return ExitDone;
        }
        const std::vector<std::string>& positional = parser.positionalArguments();  // "reduce", IN
        if (positional.size() < 2)
            throw UsageError("reduce wants a picture to read");
        if (positional.size() > 2)
            throw UsageError("reduce takes one picture, not also \"" + positional[2] + "\"");
        // A repeated option is refused instead of one of its values being picked silently. The two
        // options that take no value are not in this list.
        for (const char* once : {"output", "palette", "distance", "dither", "strength"})
            if (parser.values(once).size() > 1)
                throw UsageError("--" + std::string(once) + " is given more than once");
        if (!parser.isSet("output") || parser.value("output").empty())
            throw UsageError("reduce wants the file to write: -o OUT.png");
        const ReduceOptions options = ParseReduceOptions(parser.value("palette"), parser.value("distance"),
                                                         parser.value("dither"), parser.value("strength"),
                                                         parser.isSet("multicolour"));

        const std::string in = positional[1];
        const std::string out = parser.value("output");
        std::error_code error;
        // equivalent compares the files behind the two paths, so another spelling of the same path
        // or a link to the picture is caught as well. When the output does not exist yet it gives
        // false, and the command goes on.
        if (std::filesystem::equivalent(in, out, error))
            throw std::runtime_error("Cannot write \"" + out + "\": that is the picture itself");
        const Picture picture = LoadPictureForCommand(in);
        // The whole PNG is in memory before the output is touched, so an exception while loading,
        // reducing or encoding leaves an older output file as it was.
        const std::vector<uint8_t> png = PictureToPng(ReducedPicture(picture, options));
        saveFileSafely(out, png);
        return ExitDone;
    });
}

}  // namespace zorp
