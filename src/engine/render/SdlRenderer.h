// The renderer the window and headless share: SDL's 2D renderer with a texture cache, SDL_image and SDL_ttf.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Platform.h"

namespace engine {

// Receives a decoder's own message (libpng's warnings and errors) as a log line.
using ImageLog = std::function<void(const std::string&)>;
// Reads an image file through the one reader and decodes it from memory, refusing what imageRefusal()
// refuses and any kind but PNG, JPEG and BMP: the surface, which the caller frees, or null with `error`
// saying why. A decoder's messages go to `log`, never to standard error.
SDL_Surface* readImageSurface(const std::filesystem::path& file, std::string& error,
                              const ImageLog& log = {});
// A decoded picture's pixels as plain RGBA, or nothing when it cannot be converted; frees the surface.
std::optional<Rgba> pixelsOf(SDL_Surface* s);

class SdlRenderer : public Graphics {
  public:
    using LogFn = std::function<void(const std::string&)>;
    // `renderer` stays owned by the caller and must outlive this object; null makes textures that only
    // carry their sizes and draws nothing. `files` finds each asset (in its language's folder or the
    // shared one) and must outlive this object too.
    SdlRenderer(SDL_Renderer* renderer, const Platform& files, LogFn log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> loadImage(const std::string& file, TouchArea area) override;
    std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& file, TouchArea area) override;
    std::shared_ptr<Texture> maskedPhoto(const std::filesystem::path& photo, const std::string& maskFile,
                                         PixelRect part, TouchArea area) override;
    // A font file that cannot be opened (or none given) falls back to the system's copy of the rounded font.
    std::shared_ptr<Texture> renderText(const std::filesystem::path& fontFile, double size,
                                        const std::string& text, double& w, double& h) override;
    void draw(const std::vector<DrawItem>& items) override;
    std::size_t liveTextures() const override;

    // Output size in pixels: the logical area is stretched on each axis to fill it.
    void setOutputSize(int w, int h);
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    struct SdlTexture;
    std::shared_ptr<SdlTexture> track(SDL_Surface* s);
    // The decoded picture of the image file at `path`, or null after logging one line naming it `file`.
    SDL_Surface* decode(const std::filesystem::path& path, const std::string& file);
    // A texture of its own for a decoded picture, with its alpha mask for TouchArea::Shape.
    std::shared_ptr<Texture> ownTexture(SDL_Surface* s, TouchArea area);
    TTF_Font* font(const std::filesystem::path& file, int size);
    void drawItem(const DrawItem& item);

    SDL_Renderer* renderer_;
    const Platform& files_;
    LogFn log_;
    double scaleX_ = 1, scaleY_ = 1;
    std::map<std::string, std::weak_ptr<Texture>> cache_;
    // Every texture made, so they can be freed before the renderer.
    std::vector<std::weak_ptr<SdlTexture>> all_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string> fontBytes_;  // each font file's bytes, kept while its fonts are open
    std::vector<std::string> badFonts_;
};

}  // namespace engine
