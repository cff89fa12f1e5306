// Which of SDL's renderers draws the window: OpenGL where a graphics card drives it, SDL's software
// renderer on the window's own surface where the only OpenGL is a software rasteriser, which would cost
// the game a pool of rasteriser threads, their memory and more of a core than drawing in software itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererWish { Auto, Software, Gpu };

// The environment variable that forces a renderer: "software" or "gpu"; unset or empty, the game chooses.
inline constexpr const char* kRendererVariable = "KIDSAW_RENDERER";

// The wish a value of KIDSAW_RENDERER states (null or empty: Auto); nothing for any other value.
std::optional<RendererWish> rendererWish(const char* value);

// True when OpenGL's renderer string (GL_RENDERER) names one of Mesa's software rasterisers.
bool softwareRasteriser(std::string_view glRenderer);

}  // namespace engine
