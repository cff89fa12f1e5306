// The renderer shared by the window and headless: texture cache, text rendering and drawing the display tree.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Group;
class DisplayObject;

// One texture on the renderer; released with the last object that uses it.
struct TextureRef {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;  // pixels (= logical units at natural size)
    TextureRef() = default;
    TextureRef(const TextureRef&) = delete;
    TextureRef& operator=(const TextureRef&) = delete;
    ~TextureRef();
};

class Graphics {
  public:
    using LogFn = std::function<void(const std::string&)>;
    // `renderer` stays owned by the caller and must outlive this object.
    Graphics(SDL_Renderer* renderer, std::filesystem::path assets, LogFn log);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The texture of an image in the assets folder (shared while any object uses it), or null after
    // logging one line naming the file.
    std::shared_ptr<TextureRef> loadImage(const std::string& file);
    // A line of text in white (drawn tinted by the object's colour); w and h get the measured size.
    std::shared_ptr<TextureRef> renderText(const std::filesystem::path& fontFile, double size,
                                           const std::string& text, double& w, double& h);
    // The font used when a font file is missing: the bundled one, else the system's copy.
    std::filesystem::path defaultFont() const;

    // Output size in pixels: the 1280 x 800 logical area is stretched on each axis to fill it.
    void setOutputSize(int w, int h);
    // Clears to black and draws the tree.
    void draw(const Group& root);

    std::size_t liveTextures() const;  // textures still used by some object
    SDL_Renderer* renderer() const { return renderer_; }

  private:
    std::shared_ptr<TextureRef> track(SDL_Surface* s);
    TTF_Font* font(const std::filesystem::path& file, int size);
    void drawObject(const DisplayObject& o, double parentAlpha);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    LogFn log_;
    double scaleX_ = 1, scaleY_ = 1;
    std::map<std::string, std::weak_ptr<TextureRef>> cache_;
    std::vector<std::weak_ptr<TextureRef>>
        all_;  // every texture made, so they can be freed before the renderer
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<std::string> badFonts_;
};

}  // namespace engine
