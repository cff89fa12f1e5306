// The one-bit alpha mask of a decoded picture.
#include "engine/AlphaMask.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0. Each row starts on a fresh word, so a width of 65 takes (65 + 63) / 64
// = 2 words, with the last 63 bits left at 0.
AlphaMask::AlphaMask(int w, int h, const std::uint8_t* alpha, std::size_t pixelStep, std::size_t rowStep)
    : w_(std::max(0, w)), h_(std::max(0, h)), words_((static_cast<std::size_t>(w_) + 63) / 64) {
    bits_.assign(words_ * static_cast<std::size_t>(h_), 0);
    for (int y = 0; y < h_; ++y) {
        const std::uint8_t* row = alpha + static_cast<std::size_t>(y) * rowStep;
        std::uint64_t* out = bits_.data() + static_cast<std::size_t>(y) * words_;
        for (int x = 0; x < w_; ++x) {
            if (row[static_cast<std::size_t>(x) * pixelStep] >= kOpaqueFrom) {
                out[static_cast<std::size_t>(x) / 64] |= std::uint64_t{1} << (static_cast<unsigned>(x) % 64);
            } else {
                // One pixel below the threshold clears it for good; a picture without pixels stays
                // full.
                full_ = false;
            }
        }
    }
}

}  // namespace engine
