// What the engine needs from a renderer: textures for images and text, and the drawing of one frame.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AlphaMask.h"
#include "engine/Photo.h"

namespace engine {

struct DrawItem;

// A picture a renderer made; released with the last object (or drawn frame) that uses it.
struct Texture {
    Texture(int width, int height) : w(width), h(height) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    const int w, h;  // pixels (= logical units at natural size)

    // Where the picture is opaque, for a texture loaded for an image touched by its shape. Null when it
    // was not asked for, when the picture is opaque everywhere, or (in the browser) while its pixels have
    // not arrived: the box answers then.
    virtual const AlphaMask* mask() const { return mask_.get(); }
    // Keeps `mask` unless it is full.
    void keepMask(std::unique_ptr<const AlphaMask> mask) {
        mask_ = mask && !mask->full() ? std::move(mask) : nullptr;
    }

  protected:
    std::unique_ptr<const AlphaMask> mask_;
};

class Graphics {
  public:
    virtual ~Graphics() = default;

    // The texture of an image in the assets folder (shared while any object uses it), or null after
    // logging one line naming the file. For TouchArea::Shape it keeps the picture's alpha mask too.
    virtual std::shared_ptr<Texture> loadImage(const std::string& file, TouchArea area) = 0;
    // The texture of an image file anywhere (a photo in the documents folder), read with the image limit,
    // never shared; null after logging one line naming the file.
    virtual std::shared_ptr<Texture> loadImageFile(const std::filesystem::path& file, TouchArea area) = 0;
    // A piece cut from the photo `photo` through the mask asset `maskFile` (engine/Photo.h: maskPhoto),
    // the part `part` of the photo under it; null after logging one line naming what failed.
    virtual std::shared_ptr<Texture> maskedPhoto(const std::filesystem::path& photo,
                                                 const std::string& maskFile, PixelRect part,
                                                 TouchArea area) = 0;
    // A line of text in white (drawn tinted by the object's colour); w and h get the measured size.
    virtual std::shared_ptr<Texture> renderText(const std::filesystem::path& fontFile, double size,
                                                const std::string& text, double& w, double& h) = 0;
    // Clears to black and draws the items bottom first, the logical area stretched to the output.
    virtual void draw(const std::vector<DrawItem>& items) = 0;
    // Textures still used by some object.
    virtual std::size_t liveTextures() const = 0;
};

}  // namespace engine
