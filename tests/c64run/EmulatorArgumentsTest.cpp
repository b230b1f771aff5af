// The external emulator's command line.
#include "c64run/EmulatorArguments.h"

#include <gtest/gtest.h>

namespace zorp {
namespace {

TEST(EmulatorArguments, SplitsTheCommandAndPutsTheFileInPlaceOfPercentF)
{
    struct Row {
        const char* command;
        std::vector<std::string> arguments;
    };
    const std::string file = "/tmp/my game/objdisp.prg";
    // The file path holds a space, so a row passes only if the path stays whole inside one
    // argument, even in "--load=%f". A command without %f gets the file as its last argument, a
    // quoted "" stays as an empty argument, and a blank command gives none.
    const std::vector<Row> rows = {
        {DefaultEmulatorCommand, {"x64sc", "-autostart", file}},
        {"x64sc", {"x64sc", file}},
        {"  x64sc   -autostart  %f  ", {"x64sc", "-autostart", file}},
        {"\"/opt/my vice/x64sc\" -warp %f", {"/opt/my vice/x64sc", "-warp", file}},
        {"emu --load=%f 'two words' \"\"", {"emu", "--load=" + file, "two words", ""}},
        {"   ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(EmulatorArguments(row.command, file), row.arguments);
    }
}

}  // namespace
}  // namespace zorp
