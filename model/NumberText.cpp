#include "model/NumberText.h"

#include "model/Convert.h"

#include <charconv>
#include <cmath>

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

// "1.5e+20" -> "1.5E+20", "1e-07" -> "1E-7".
std::string upperExponent(std::string text)
{
    const size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    text[e] = 'E';
    size_t digits = e + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    while (digits + 1 < text.size() && text[digits] == '0')
        text.erase(digits, 1);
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
    long long leadingExponent = 0;  // decimal exponent of the first significant digit, for the range check
    bool seenSignificant = false, inFraction = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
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

// The texts are made with to_chars, which ignores the C library's locale (the application object sets it
// from the environment); the user's separator is put in afterwards.
std::string formatGeneral(double value, char decimalSeparator)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return withSeparator(upperExponent(std::string(buffer, end)), decimalSeparator);
}

std::string formatFixed3(double value, char decimalSeparator)
{
    char buffer[400];
    // The value rounded to 8 significant digits decides between fixed and scientific.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 7).ptr;
    const std::string rounded(buffer, end);
    const size_t e = rounded.find('e');
    int exponent = 0;
    if (e != std::string::npos)
        std::from_chars(rounded.data() + e + (rounded[e + 1] == '+' ? 2 : 1), rounded.data() + rounded.size(), exponent);
    if (std::isfinite(value) && exponent >= 8) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8).ptr;
        return withSeparator(upperExponent(std::string(buffer, end)), decimalSeparator);
    }
    // Up to 5 integer digits leave room for all 3 decimals within 8 significant digits.
    const int integerDigits = exponent + 1;
    const int decimals = integerDigits <= 5 ? 3 : 8 - integerDigits;
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    if (decimals < 3)
        text += (decimals == 0 ? std::string(".") : std::string()) + std::string(static_cast<size_t>(3 - decimals), '0');
    return withSeparator(text, decimalSeparator);
}

}  // namespace zorp
