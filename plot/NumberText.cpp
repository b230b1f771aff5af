/*
 * Converts between doubles and number text that uses a chosen decimal separator. parseReal checks
 * the shape by hand while it builds a plain copy for from_chars, and returns nullopt for text it
 * refuses; strToFloat turns that into a ConvertError. The two formatters go the other way:
 * snprintf writes the digits, and withSeparator swaps '.' for the separator as the last step.
 */
#include "plot/NumberText.h"

#include "model/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string withSeparator(std::string text, char decimalSeparator)
{
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

}  // namespace

std::optional<double> parseReal(std::string_view text, char decimalSeparator)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    // Copy into the plain form from_chars reads ('.' separator, no '+'), checking the shape on the way.
    std::string plain;
    plain.reserve(end - begin);
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    // With the value written as 0.d1d2... times ten to this power, 123.4 gives 3 and 0.05 gives
    // -1.
    long long leadingExponent = 0;  // decimal exponent of the first significant digit, for the range check
    bool seenSignificant = false, inFraction = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
            // The flag is set before the counter is adjusted, so the first nonzero digit itself
            // counts before the separator and not after it.
            if (c != '0' && !seenSignificant) {
                seenSignificant = true;
            }
            if (!inFraction && seenSignificant)
                ++leadingExponent;
            else if (inFraction && !seenSignificant)
                --leadingExponent;
            plain += c;
        } else if (c == decimalSeparator && !inFraction) {
            inFraction = true;
            plain += '.';
        } else {
            break;
        }
    }
    // Digits are needed on at least one side of the separator: a lone sign or separator is
    // refused.
    if (mantissaDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        bool negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            if (negative)
                plain += '-';
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && isDigit(text[i]); ++i) {
            ++exponentDigits;
            plain += text[i];
            // The cap keeps exponent from overflowing on a long run of digits; plain still
            // receives them all.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negative)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;

    double value = 0.0;
    const auto [ptr, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars gives the same error for too large and too small, so the exponents decide: 1e400
    // gives 1 + 400 > 0 and is refused, 1e-400 gives 1 - 400 < 0 and becomes a zero with its sign
    // kept.
    if (error == std::errc::result_out_of_range) {
        if (seenSignificant && leadingExponent + exponent > 0)
            return std::nullopt;  // too large for a double
        return plain[0] == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double strToFloat(std::string_view text, char decimalSeparator)
{
    if (const auto value = parseReal(text, decimalSeparator))
        return *value;
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string formatGeneral(double value, char decimalSeparator)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return withSeparator(buffer, decimalSeparator);
}

std::string formatFixed3(double value, char decimalSeparator)
{
    char buffer[400];
    // The value rounded to 8 significant digits decides between fixed and scientific.
    std::snprintf(buffer, sizeof buffer, "%.7e", value);
    // Rounding first matters at the edge: 99999999.9 reads 1.0000000e+08 here, so it takes the
    // scientific branch and comes out as 1E+8.
    const char* exponentText = std::strchr(buffer, 'e');
    const int exponent = exponentText ? std::atoi(exponentText + 1) : 0;
    if (std::isfinite(value) && exponent >= 8) {
        std::snprintf(buffer, sizeof buffer, "%.8G", value);
        // "1.2345679E+09" -> "1.2345679E+9"
        std::string text = buffer;
        const size_t e = text.find('E');
        if (e != std::string::npos) {
            // Steps over the E and the sign; the loop then leaves at least one exponent digit.
            size_t digits = e + 2;
            while (digits + 1 < text.size() && text[digits] == '0')
                text.erase(digits, 1);
        }
        return withSeparator(text, decimalSeparator);
    }
    // Up to 5 integer digits leave room for all 3 decimals within 8 significant digits.
    const int integerDigits = exponent + 1;
    // 1234567.891 has 7 integer digits, so one decimal is printed as 1234567.9 and zeros fill it
    // up to 1234567.900. With 8 integer digits the point has to be added too, as in 12345678.000.
    const int decimals = integerDigits <= 5 ? 3 : 8 - integerDigits;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (decimals < 3)
        text += (decimals == 0 ? std::string(".") : std::string()) + std::string(static_cast<size_t>(3 - decimals), '0');
    return withSeparator(text, decimalSeparator);
}

}  // namespace zorp
