// Where a picture is opaque, one bit a pixel: what an image touched by its shape answers a finger with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How an image takes touches: anywhere in its box, or only where its own picture is opaque (and, where
// no such image lies under the finger, within a finger's reach of its opaque pixels).
enum class TouchArea { Box, Shape };

class AlphaMask {
  public:
    // A pixel counts as opaque from this alpha up (of 255): the soft rim of a cut edge, half seen, counts.
    static constexpr std::uint8_t kOpaqueFrom = 128;

    // From w x h alpha bytes: pixel (x, y)'s at alpha[y * rowStep + x * pixelStep].
    AlphaMask(int w, int h, const std::uint8_t* alpha, std::size_t pixelStep, std::size_t rowStep);

    int width() const { return w_; }
    int height() const { return h_; }
    // False outside the picture.
    bool opaque(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return false;
        const std::size_t i = static_cast<std::size_t>(y) * words_ + static_cast<std::size_t>(x) / 64;
        return (bits_[i] >> (static_cast<unsigned>(x) % 64)) & 1U;
    }
    // True when every pixel is opaque: the box says as much, and the mask need not be kept.
    bool full() const { return full_; }
    // The memory the bits take.
    std::size_t bytes() const { return bits_.size() * sizeof(std::uint64_t); }

  private:
    int w_, h_;
    std::size_t words_;  // 64-bit words a row
    std::vector<std::uint64_t> bits_;
    bool full_ = true;
};

}  // namespace engine
