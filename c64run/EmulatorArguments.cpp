/*
 * Splits a command line into arguments in one pass over its characters, without a shell, and puts
 * the program file's path in.
 */
#include "c64run/EmulatorArguments.h"

namespace zorp {

std::vector<std::string> EmulatorArguments(const std::string& command, const std::string& file)
{
    std::vector<std::string> arguments;
    std::string part;
    // Tells an empty quoted argument, which is kept, from the gap between two blanks, which is
    // not.
    bool inPart = false;
    bool named = false;
    char quote = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                part += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            inPart = true;
        } else if (c == ' ' || c == '\t') {
            if (inPart)
                arguments.push_back(part);
            part.clear();
            inPart = false;
        } else if (c == '%' && i + 1 < command.size() && command[i + 1] == 'f') {
            // The path joins the current part after splitting, so blanks in it don't break it up.
            part += file;
            named = true;
            inPart = true;
            ++i;
        } else {
            part += c;
            inPart = true;
        }
    }
    if (inPart)
        arguments.push_back(part);
    // A blank command stays empty, so the file itself never becomes the program to start.
    if (!arguments.empty() && !named)
        arguments.push_back(file);
    return arguments;
}

}  // namespace zorp
