// Reading a number written as text with a small scanner (no locale, no exceptions).
#include "engine/TextNumber.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skipWhile = [&](bool (*accept)(char)) {
        const std::size_t from = i;
        while (i < n && accept(text[i])) {
            ++i;
        }
        return i - from;
    };
    skipWhile(isBlank);
    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const bool hex = i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (hex) {
        i += 2;
    }
    bool (*const digit)(char) = hex ? isHexDigit : isDigit;
    std::size_t digits = skipWhile(digit);
    if (i < n && text[i] == '.') {
        ++i;
        digits += skipWhile(digit);
    }
    if (digits == 0) {
        return std::nullopt;
    }
    // A decimal exponent after "e", or a binary one after "p" for hexadecimal; its digits are decimal.
    const char exponent = hex ? 'p' : 'e';
    if (i < n && (text[i] == exponent || text[i] == exponent - 'a' + 'A')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (skipWhile(isDigit) == 0) {
            return std::nullopt;
        }
    }
    const std::size_t end = i;
    skipWhile(isBlank);
    if (i != n) {
        return std::nullopt;
    }
    // strtod, not stod: a number too large or too small for a double ("1e400") is still a number and
    // must not throw.
    return std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
}

}  // namespace engine
