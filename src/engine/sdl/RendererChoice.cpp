// The choice between OpenGL and drawing in software.
#include "engine/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

std::optional<RendererWish> rendererWish(const char* value) {
    const std::string_view v = value ? value : "";
    if (v.empty())
        return RendererWish::Auto;
    if (v == "software")
        return RendererWish::Software;
    if (v == "gpu")
        return RendererWish::Gpu;
    return std::nullopt;
}

bool softwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's llvmpipe and softpipe, and its older swrast, which calls itself "Software Rasterizer".
    constexpr std::array<std::string_view, 4> kNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace engine
