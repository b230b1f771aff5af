// What every command shares: the error of a wrong command line, the one line a command writes to stderr, and the
// frame that turns what a command throws into that line and its exit status.
#pragma once
#include "cli/CommandLine.h"
#include <cstdio>
#include <stdexcept>
#include <string>

namespace zorp {

// A wrong command line: the message says what is wrong; the usage follows it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "zorp: MESSAGE" on stderr, on one line whatever the message held.
void PrintCommandMessage(const std::string& message);

// Runs a command's body and gives its exit status: a UsageError prints its line and the usage (ExitUsage), any
// other exception its line (ExitFailed).
template <class Body>
int RunCommand(Body&& body)
{
    try {
        return body();
    } catch (const UsageError& error) {
        PrintCommandMessage(error.what());
        std::fputs(UsageText().c_str(), stderr);
        return ExitUsage;
    } catch (const std::exception& error) {
        PrintCommandMessage(error.what());
        return ExitFailed;
    }
}

}  // namespace zorp
