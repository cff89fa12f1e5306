// Reading a number written as text, the way the game's text files and text arguments hold numbers.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The number `text` reads as, like a script's tonumber: decimal (digits with an optional point and "e"
// exponent) or hexadecimal (0x, hex digits with an optional point and "p" exponent), an optional sign,
// blanks around it allowed.
// "inf", "nan" and anything else give nothing. A number beyond a double's range reads as infinity.
std::optional<double> readNumber(std::string_view text);

}  // namespace engine
