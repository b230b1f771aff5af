/*
 * Runs a C64 program without a window and writes what its screen shows to a PNG or GIF file.
 * parse() turns the arguments into a ShotRequest, and shoot() then loads the ROMs if asked, starts
 * the machine, runs the frames and saves the result. Wrong arguments are thrown as UsageError and
 * later failures as runtime_error, both out of the function given to RunCommand. The output is
 * encoded completely in memory before anything is saved, so a program that fails to start leaves
 * an existing output file alone.
 */
#include "cli/C64ShotCommand.h"

#include "cli/CommandOptions.h"

#include "c64run/C64FramePicture.h"
#include "c64run/C64Run.h"
#include "cli/CommandCodecs.h"
#include "cli/CommandFrame.h"
#include "cli/CommandPictures.h"
#include "document/SaveFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace zorp {

namespace {

// Two seconds of the C64's time at 50 frames a second.
constexpr int DefaultFrames = 100;
constexpr int MaxFrames = 30000;  // ten minutes of the C64's time

struct ShotRequest {
    std::string program;
    std::string output;
    std::string romDir;
    int frames = DefaultFrames;
    int scale = 1;
    bool gif = false;
};

// Both limits are allowed values. Text that isn't a decimal number and a number out of range give
// the same message, which quotes what the user typed.
int numberIn(const CommandOptions& parser, const std::string& name, int low, int high)
{
    int value = 0;
    const bool ok = DecimalNumber(parser.value(name), value);
    if (!ok || value < low || value > high)
        throw UsageError("--" + name + " wants a number from " + std::to_string(low) + " to " +
                             std::to_string(high) + ", not \"" + parser.value(name) + "\"");
    return value;
}

// Gives nullopt only for --help; every other problem is thrown, so a returned request has a
// program, a non-empty output name and numbers within their limits.
std::optional<ShotRequest> parse(const std::vector<std::string>& arguments)
{
    CommandOptions parser({{{"h", "help"}},
                           {{"o", "output"}, true},
                           {{"frames"}, true},
                           {{"rom-dir"}, true},
                           {{"scale"}, true},
                           {{"gif"}}});
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    // Help is checked before the required arguments, so that `c64shot --help` works without a
    // program or an output file.
    if (parser.isSet("help"))
        return std::nullopt;
    const std::vector<std::string>& positional = parser.positionalArguments();  // "c64shot", PROGRAM
    // The command's own name is the first positional argument, so one program file makes two.
    if (positional.size() < 2)
        throw UsageError("c64shot wants a program file");
    if (positional.size() > 2)
        throw UsageError("c64shot takes one program file, not also \"" + positional[2] + "\"");
    // A repeated option is refused, so that neither value is dropped silently.
    for (const char* once : {"output", "frames", "rom-dir", "scale"})
        if (parser.values(once).size() > 1)
            throw UsageError("--" + std::string(once) + " is given more than once");
    if (!parser.isSet("output") || parser.value("output").empty())
        throw UsageError("c64shot wants the file to write: -o OUT");
    ShotRequest request;
    request.program = positional[1];
    request.output = parser.value("output");
    if (parser.isSet("frames"))
        request.frames = numberIn(parser, "frames", 1, MaxFrames);
    if (parser.isSet("scale"))
        request.scale = numberIn(parser, "scale", 1, 4);
    if (parser.isSet("rom-dir"))
        request.romDir = parser.value("rom-dir");
    request.gif = parser.isSet("gif");
    return request;
}

std::vector<uint8_t> readProgram(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("\"" + path + "\": the program file can't be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The largest file that could fit is 2 address bytes and 65536 program bytes, 65538 in all.
    // This is only a rough bound; C64Run::start checks the end against the actual load address.
    if (bytes.size() > 2 + 0x10000)
        throw std::runtime_error("\"" + path + "\": not a C64 program file (longer than the C64's memory)");
    return bytes;
}

int shoot(const ShotRequest& request)
{
    const std::vector<uint8_t> program = readProgram(request.program);
    std::optional<C64Roms> roms;
    if (!request.romDir.empty()) {
        std::string error;
        roms = readC64Roms(request.romDir, error);
        if (!roms)
            throw std::runtime_error(error);
    }
    C64Run run;
    std::string error;
    if (!run.start(program, roms ? &*roms : nullptr, error))
        throw std::runtime_error("\"" + request.program + "\": " + error);
    const C64PaletteTable palette = makeC64Palette();
    std::vector<uint8_t> bytes;
    if (request.gif) {
        CommandGif gif(palette, request.scale);
        // The GIF needs each picture, so frames are run singly and added after each step: --frames
        // 100 gives the pictures after frames 1 to 100, and the last is the one the PNG would
        // show.
        for (int i = 0; i < request.frames; ++i) {
            run.runFrames(1);
            gif.addFrame(run.frame());
        }
        bytes = gif.finish();
    } else {
        // Only the last frame is wanted here, so all of them run in one call and a single picture
        // is fetched.
        run.runFrames(request.frames);
        bytes = PngBytesForCommand(C64FramePicture(run.frame(), palette, request.scale));
    }
    try {
        // A SaveError is thrown again as runtime_error, so that the message names the output file
        // as well as the reason.
        saveFileSafely(request.output, bytes);
    } catch (const SaveError& failure) {
        throw std::runtime_error("Cannot write \"" + request.output + "\": " + failure.what());
    }
    return ExitDone;
}

}  // namespace

std::string C64ShotUsageText()
{
    // The default of 100 frames and the scale limits are written out in this text, so a change to
    // DefaultFrames or to the range in parse() has to be repeated here.
    return "  zorp c64shot PROGRAM.prg -o SCREEN.png [--frames N] [--rom-dir DIR] [--scale N] [--gif]\n"
           "                           runs a C64 program on the emulated PAL C64 for N frames (default 100)\n"
           "                           and writes the last one, border included, as a PNG; with --gif every\n"
           "                           frame as an animated GIF at 50 Hz. Without --rom-dir a stand-in KERNAL\n"
           "                           starts the program at its SYS address; DIR holds kernal, basic and\n"
           "                           chargen to run the real ones. --scale 1 to 4 (default 1)\n";
}

int RunC64ShotCommand(const std::vector<std::string>& arguments)
{
    return RunCommand([&] {
        const std::optional<ShotRequest> request = parse(arguments);
        if (!request) {
            // Help that was asked for goes to standard output and counts as success. It prints the
            // usage text of UsageText(), not C64ShotUsageText() directly.
            std::fputs(UsageText().c_str(), stdout);
            return ExitDone;
        }
        return shoot(*request);
    });
}

}  // namespace zorp
