// "zorp c64shot PROGRAM.prg -o SCREEN.png [--frames N] [--rom-dir DIR] [--scale N] [--gif]": runs a C64 program
// on the emulated C64 with no window and writes its last frame as a PNG, or every frame as an animated GIF.
#pragma once
#include <vector>
#include <string>

namespace zorp {

// The arguments with the program name first and "c64shot" second; gives the exit status (0, 1 or 2).
int RunC64ShotCommand(const std::vector<std::string>& arguments);

// The command's lines for "zorp --help".
std::string C64ShotUsageText();

}  // namespace zorp
