// "Run in emulator": the external emulator's command line for a program file.
#pragma once
#include <string>
#include <vector>

namespace zorp {

// The command used while the user has set none.
inline constexpr const char* DefaultEmulatorCommand = "x64sc -autostart %f";

// The program and its arguments: the command split at blanks (a part in double or single quotes is kept whole),
// every %f replaced by the file. A command without %f gets the file as its last argument. Empty for a blank
// command.
std::vector<std::string> EmulatorArguments(const std::string& command, const std::string& file);

}  // namespace zorp
