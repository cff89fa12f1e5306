// Photos on the desktop: decoded by SDL_image, encoded as JPEG by libjpeg, and the desktop's hosts' shared
// photo import on top of the pixel work in engine/Photo.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"

namespace engine {

// The picture in `bytes` (any format SDL_image reads), or nothing with `error` set. No checks of its size:
// callers refuse what must not be decoded first.
std::optional<Rgba> decodeRgba(std::string_view bytes, std::string& error);

// The picture as a baseline JPEG of `quality` (1 to 100), alpha dropped.
std::vector<unsigned char> encodeJpeg(const Rgba& picture, int quality);

// The JPEG quality photos are kept in.
inline constexpr int kPhotoQuality = 88;

// Photo import on the desktop, synchronous: photoRefusal() first, then decode, upright, cover, encode.
PhotoResult prepareJpeg(std::string_view bytes, int w, int h, std::string& error);

// The host services the window and headless share beyond Platform's: photo import done at once.
class DesktopPlatform : public Platform {
  public:
    using Platform::Platform;
    void preparePhoto(std::vector<unsigned char> bytes, int w, int h,
                      std::function<void(PhotoResult jpeg, std::string error)> done) override;
};

}  // namespace engine
