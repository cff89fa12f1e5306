// The reasons the engine gives for an image file or a photo it cannot take that carry a value (a size, a
// decoder's own words). Each is marked for translation and written by fillIn, so the game can show it in
// its language (Translations::filledText); a reason without a value is marked where it is given.
#pragma once

#include <array>
#include <string_view>

#include "engine/Translatable.h"

namespace engine::reasons {

inline constexpr std::string_view kLargerThan = N_("larger than {bytes} bytes");
inline constexpr std::string_view kTooLarge =
    N_("it is too large ({width} x {height} pixels, more than {millions} million)");
inline constexpr std::string_view kNotDecoded = N_("it cannot be decoded ({detail})");
inline constexpr std::string_view kNotConverted = N_("it cannot be converted ({detail})");

inline constexpr std::array kAll{kLargerThan, kTooLarge, kNotDecoded, kNotConverted};

}  // namespace engine::reasons
