// Number parsing as the number boxes do it: a text that holds no integer is an error for the standard error box.
#pragma once
#include <stdexcept>
#include <string>

namespace zorp {

// Raised when a text does not hold what a box expects; its message is the one the user sees.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal integer with optional leading blanks and sign (a leading '$' reads hexadecimal).
// Throws ConvertError "'<text>' is not a valid integer value".
int strToInt(const std::string& text);

// Like strToInt but returns false instead of throwing.
bool tryStrToInt(const std::string& text, int& value);

}  // namespace zorp
