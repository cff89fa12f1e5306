// The browser's renderer: images decoded by the browser, text by canvas fillText, the frame drawn into the
// page's one canvas with the 2D context's transforms, and only once every picture it shows has come.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Platform.h"

namespace engine {

class WebGraphics : public Graphics {
  public:
    using LogFn = std::function<void(const std::string&)>;
    // `files` names each asset as the page's index holds it (in its language's folder or the shared one)
    // and must outlive this object.
    WebGraphics(const Platform& files, LogFn log);

    // Sizes come from the assets' index, so an image has its size at once while the browser still loads
    // its pixels; a file the index does not hold is missing. An image touched by its shape gets its alpha
    // mask from the pixels the browser decoded, the first time it is asked for after they arrived.
    std::shared_ptr<Texture> loadImage(const std::string& file, TouchArea area) override;
    // A file of the documents folder: its size from its header at once, its pixels decoded by the browser.
    std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& file, TouchArea area) override;
    // The mask's size from the assets' index; the page cuts the piece on a canvas once both pictures
    // have decoded.
    std::shared_ptr<Texture> maskedPhoto(const std::filesystem::path& photo, const std::string& maskFile,
                                         PixelRect part, TouchArea area) override;
    std::shared_ptr<Texture> renderText(const std::filesystem::path& fontFile, double size,
                                        const std::string& text, double& w, double& h) override;
    void draw(const std::vector<DrawItem>& items) override;
    std::size_t liveTextures() const override;

  private:
    const Platform& files_;
    LogFn log_;
    std::map<std::string, std::weak_ptr<Texture>> cache_;
    std::vector<std::weak_ptr<Texture>> all_;
    std::shared_ptr<Texture> track(std::shared_ptr<Texture> t);
    // The page's picture of a documents file, or a negative id after logging; w and h its stated size.
    int photoId(const std::filesystem::path& file, int& w, int& h);
};

}  // namespace engine
