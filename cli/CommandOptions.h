#pragma once
// The commands' options, read by libc's getopt_long_only, so that a command loads no Qt library: long options with
// one or two dashes ("-object 2" is "--object 2"), "--name=value", a value option takes the next argument whatever
// it is, options may follow the files, "--" ends the options, and only whole names count ("--out" is unknown).
#include <string>
#include <utility>
#include <vector>

namespace zorp {

struct CommandOption {
    CommandOption(std::vector<std::string> names, bool takesValue = false, std::string defaultValue = {})
        : names(std::move(names)), takesValue(takesValue), defaultValue(std::move(defaultValue))
    {
    }

    std::vector<std::string> names;  // "o", "output"
    bool takesValue;
    std::string defaultValue;  // what value() gives when the option is not given
};

class CommandOptions {
public:
    explicit CommandOptions(std::vector<CommandOption> options);

    // Reads the arguments after the program's name (arguments[0]); false with errorText() on a wrong option.
    bool parse(const std::vector<std::string>& arguments);
    const std::string& errorText() const { return error_; }

    bool isSet(const std::string& name) const;
    std::string value(const std::string& name) const;  // the last one given, else the default
    std::vector<std::string> values(const std::string& name) const;
    const std::vector<std::string>& positionalArguments() const { return positional_; }

private:
    int find(const std::string& name) const;

    std::vector<CommandOption> options_;
    std::vector<std::vector<std::string>> given_;  // per option, every value (an empty one for a flag)
    std::vector<std::string> positional_;
    std::string error_;
};

// A number in decimal digits, "-" allowed: "12", "-3"; false for anything else (spaces, "+", "0x1") or beyond int.
bool WholeNumber(const std::string& text, int& value);

// The same with an optional "+" as well: "12", "+12", "-3".
bool DecimalNumber(const std::string& text, int& value);

// The program's arguments, as the system gave them.
std::vector<std::string> ArgumentList(int argc, char** argv);

}  // namespace zorp
