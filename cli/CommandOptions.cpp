#include "cli/CommandOptions.h"

namespace zorp {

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
    std::vector<std::string> unknown;
    bool optionsEnded = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {  // "-" alone is a file name
            positional_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t dashes = argument.starts_with("--") ? 2 : 1;
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(dashes, equals == std::string::npos ? std::string::npos : equals - dashes);
        const int option = find(name);
        if (option < 0) {
            unknown.push_back(name);
            continue;
        }
        std::vector<std::string>& given = given_[static_cast<size_t>(option)];
        if (!options_[static_cast<size_t>(option)].takesValue) {
            if (equals != std::string::npos) {
                error_ = "Unexpected value after '" + argument.substr(0, equals) + "'.";
                return false;
            }
            given.emplace_back();
        } else if (equals != std::string::npos) {
            given.push_back(argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            given.push_back(arguments[++i]);
        } else {
            error_ = "Missing value after '" + argument + "'.";
            return false;
        }
    }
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

bool DecimalNumber(const std::string& text, int& value)
{
    const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (text.size() == sign || text.size() - sign > 9 || text.find_first_not_of("0123456789", sign) != std::string::npos)
        return false;
    value = std::stoi(text.substr(sign)) * (text[0] == '-' ? -1 : 1);
    return true;
}

std::vector<std::string> ArgumentList(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace zorp
