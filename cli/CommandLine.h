// The command line: "zorp export ..." writes one export of a project without any window or display,
// "zorp --help" and "zorp --version" answer and end; anything else is left to the window.
#pragma once
#include <optional>
#include <string>

namespace zorp {

// Exit statuses of a command.
constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;  // one line on stderr names the file and the reason
constexpr int ExitUsage = 2;   // the usage on stderr

// Runs the command the arguments name and gives its exit status, or nullopt when they ask for the window.
// It creates no application object and loads no platform plugin.
std::optional<int> RunCommandLine(int argc, char** argv);

// What the window is asked to open: nothing (a fresh start) or one project file. Checked by RunCommandLine,
// after the window's application object has taken its own options from the arguments.
struct WindowArguments {
    bool ok = true;           // false: a usage error, already reported
    std::string projectPath;  // empty: start-up defaults
};
WindowArguments WindowArgumentsFrom(int argc, char** argv);

// The text of "zorp --help": the commands, the options and every format.
std::string UsageText();

}  // namespace zorp
