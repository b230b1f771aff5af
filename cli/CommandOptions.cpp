#include "cli/CommandOptions.h"

#include <charconv>
#include <getopt.h>

namespace zorp {
namespace {

// What an option argument names: "--output=x" and "-output" name "output".
std::string typedName(const std::string& argument)
{
    const size_t dashes = argument.starts_with("--") ? 2 : 1;
    const size_t equals = argument.find('=');
    return argument.substr(dashes, equals == std::string::npos ? std::string::npos : equals - dashes);
}

}  // namespace

CommandOptions::CommandOptions(std::vector<CommandOption> options)
    : options_(std::move(options)), given_(options_.size())
{
}

int CommandOptions::find(const std::string& name) const
{
    for (size_t i = 0; i < options_.size(); ++i)
        for (const std::string& known : options_[i].names)
            if (known == name)
                return static_cast<int>(i);
    return -1;
}

bool CommandOptions::parse(const std::vector<std::string>& arguments)
{
    // One getopt entry per name, whose value is FirstOption + the option's index: clear of 1 (a file) and '?'.
    constexpr int FirstOption = 256;
    std::vector<option> table;
    for (size_t i = 0; i < options_.size(); ++i)
        for (const std::string& name : options_[i].names)
            table.push_back({name.c_str(), options_[i].takesValue ? required_argument : no_argument, nullptr,
                             FirstOption + static_cast<int>(i)});
    table.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    // "-": files come back in their place as 1, whatever POSIXLY_CORRECT says, so options may follow them. No short
    // options: "-o" is the option named "o", as "-output" is "output". optind = 0 starts glibc's scan afresh, since
    // one process may read several command lines.
    opterr = 0;
    optind = 0;
    std::vector<std::string> unknown;
    for (;;) {
        const int found = getopt_long_only(argc, argv.data(), "-", table.data(), nullptr);
        if (found == -1)
            break;
        if (found == 1) {
            positional_.emplace_back(optarg);
            continue;
        }
        // The argument the option was typed in: the one before its value when the value came separately.
        const bool separateValue = found != '?' && optarg != nullptr && optarg == argv[optind - 1];
        const std::string typed = argv[optind - (separateValue ? 2 : 1)];
        const std::string name = typedName(typed);
        const int option = (found == '?' ? optopt : found) - FirstOption;
        // getopt also takes an unambiguous prefix ("--out"); the commands take only whole names.
        if (option < 0 || find(name) != option) {
            unknown.push_back(name);
            continue;
        }
        if (found == '?') {  // a known option with a value it does not take, or without the one it needs
            const size_t equals = typed.find('=');
            error_ = equals == std::string::npos ? "Missing value after '" + typed + "'."
                                                 : "Unexpected value after '" + typed.substr(0, equals) + "'.";
            return false;
        }
        given_[static_cast<size_t>(option)].push_back(optarg != nullptr ? optarg : "");
    }
    for (int i = optind; i < argc; ++i)  // after "--"
        positional_.push_back(words[static_cast<size_t>(i)]);

    if (unknown.size() == 1) {
        error_ = "Unknown option '" + unknown.front() + "'.";
        return false;
    }
    if (!unknown.empty()) {
        error_ = "Unknown options: ";
        for (size_t i = 0; i < unknown.size(); ++i)
            error_ += (i > 0 ? ", " : "") + unknown[i];
        error_ += ".";
        return false;
    }
    return true;
}

bool CommandOptions::isSet(const std::string& name) const
{
    const int option = find(name);
    return option >= 0 && !given_[static_cast<size_t>(option)].empty();
}

std::string CommandOptions::value(const std::string& name) const
{
    const int option = find(name);
    if (option < 0)
        return {};
    const std::vector<std::string>& given = given_[static_cast<size_t>(option)];
    return given.empty() ? options_[static_cast<size_t>(option)].defaultValue : given.back();
}

std::vector<std::string> CommandOptions::values(const std::string& name) const
{
    const int option = find(name);
    return option < 0 ? std::vector<std::string>{} : given_[static_cast<size_t>(option)];
}

bool WholeNumber(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    return fault == std::errc{} && stop == end;
}

bool DecimalNumber(const std::string& text, int& value)
{
    const bool plus = text.size() > 1 && text[0] == '+' && text[1] != '-';  // from_chars takes "-3" but not "+3"
    return WholeNumber(plus ? text.substr(1) : text, value);
}

std::vector<std::string> ArgumentList(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace zorp
