// Real numbers as the table generator reads and writes them: the user's decimal separator, no Qt.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zorp {

// Reads a real number: blanks before and after, an optional sign, digits with at most one decimal
// separator, an optional exponent (E or e, optional sign, digits); at least one mantissa digit.
// A value too large for a double does not convert; one too small becomes 0.
std::optional<double> parseReal(std::string_view text, char decimalSeparator);

// parseReal, or a ConvertError "'<text>' is not a valid floating point value".
double strToFloat(std::string_view text, char decimalSeparator);

// General format: up to 15 significant digits, no trailing zeros, scientific for very large or small values.
std::string formatGeneral(double value, char decimalSeparator);

// Fixed format with 3 decimals and at most 8 significant digits; larger values switch to scientific
// format ("1.2345679E+9"). This is how the plot writes its "max Y = " value.
std::string formatFixed3(double value, char decimalSeparator);

}  // namespace zorp
