#include "cli/CommandFrame.h"

namespace zorp {

void PrintCommandMessage(const std::string& message)
{
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::fprintf(stderr, "zorp: %s\n", line.c_str());
}

}  // namespace zorp
