// The browser's renderer: textures are ids of pictures the page's script holds (images and text canvases).
#include "engine/web/WebGraphics.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FileRead.h"
#include "engine/ImageFile.h"
#include "engine/Screen.h"

// The script side lives in web/pre.js (Module.kidsaw); these are its entry points.
EM_JS(int, kidsaw_image, (const char* file, int* w, int* h),
      { return Module.kidsaw.image(UTF8ToString(file), w, h); });
EM_JS(int, kidsaw_text, (const char* font, double size, const char* text, double* w, double* h),
      { return Module.kidsaw.text(UTF8ToString(font), size, UTF8ToString(text), w, h); });
EM_JS(int, kidsaw_alpha, (int id, int w, int h, unsigned char* out),
      { return Module.kidsaw.alpha(id, w, h, out); });
EM_JS(int, kidsaw_image_bytes, (const unsigned char* bytes, int length, int png),
      { return Module.kidsaw.imageBytes(bytes, length, png); });
EM_JS(int, kidsaw_masked, (int photo, int mask, int x, int y, int w, int h, int mw, int mh),
      { return Module.kidsaw.masked(photo, mask, x, y, w, h, mw, mh); });
EM_JS(void, kidsaw_release, (int id), { Module.kidsaw.release(id); });
// Whether a texture's picture has come (or failed for good); a frame waiting for one is not drawn.
EM_JS(int, kidsaw_ready, (int id), { return Module.kidsaw.ready(id); });
EM_JS(void, kidsaw_waiting, (), { Module.kidsaw.waiting(); });
EM_JS(void, kidsaw_begin, (double lw, double lh), { Module.kidsaw.begin(lw, lh); });
EM_JS(void, kidsaw_draw,
      (int id, double a, double b, double c, double d, double tx, double ty, double ox, double oy, double w,
       double h, double alpha, double r, double g, double bl),
      { Module.kidsaw.draw(id, a, b, c, d, tx, ty, ox, oy, w, h, alpha, r, g, bl); });

namespace engine {

namespace {

struct WebTexture : Texture {
    WebTexture(int id, int w, int h) : Texture(w, h), id(id) {}
    ~WebTexture() override { kidsaw_release(id); }
    const AlphaMask* mask() const override {
        // The page copies the picture's alpha bytes once it has decoded it; until then the box answers.
        if (shaped && !asked && w > 0 && h > 0 && kidsaw_alpha(id, w, h, nullptr) != 0) {
            asked = true;
            std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            if (kidsaw_alpha(id, w, h, alpha.data()) > 0) {
                auto m =
                    std::make_unique<const AlphaMask>(w, h, alpha.data(), 1, static_cast<std::size_t>(w));
                if (!m->full())
                    pageMask = std::move(m);
            }
        }
        return pageMask.get();
    }
    const int id;
    bool shaped = false;  // an image touched by its shape uses it
    // The page answered (with the pixels or a failure), and the mask it gave unless full.
    mutable bool asked = false;
    mutable std::unique_ptr<const AlphaMask> pageMask;
};

}  // namespace

WebGraphics::WebGraphics(const Platform& files, LogFn log) : files_(files), log_(std::move(log)) {}

std::shared_ptr<Texture> WebGraphics::track(std::shared_ptr<Texture> t) {
    std::erase_if(all_, [](const auto& p) { return p.expired(); });
    all_.push_back(t);
    return t;
}

std::shared_ptr<Texture> WebGraphics::loadImage(const std::string& file, TouchArea area) {
    if (auto it = cache_.find(file); it != cache_.end()) {
        if (auto t = it->second.lock()) {
            static_cast<WebTexture&>(*t).shaped |= area == TouchArea::Shape;
            return t;
        }
    }
    int w = 0, h = 0;
    const int id = kidsaw_image(files_.assetName(file).c_str(), &w, &h);
    if (id < 0) {
        log_("cannot load image " + file + ": not in the assets");
        return nullptr;
    }
    auto t = std::make_shared<WebTexture>(id, w, h);
    t->shaped = area == TouchArea::Shape;
    cache_[file] = track(t);
    return t;
}

int WebGraphics::photoId(const std::filesystem::path& file, int& w, int& h) {
    const FileBytes read = readFile(file, readLimits::kImage);
    std::optional<std::string> refusal;
    if (!read.ok())
        refusal = describe(read.status, readLimits::kImage);
    else
        refusal = imageRefusal(read.bytes);
    const auto size = refusal ? std::nullopt : statedSize(read.bytes);
    if (!refusal && (!size || size->w <= 0 || size->h <= 0))
        refusal = "not a JPEG or PNG picture";
    if (refusal) {
        log_("cannot load image " + file.string() + ": " + *refusal);
        return -1;
    }
    w = static_cast<int>(size->w);
    h = static_cast<int>(size->h);
    return kidsaw_image_bytes(reinterpret_cast<const unsigned char*>(read.bytes.data()),
                              static_cast<int>(read.bytes.size()), read.bytes[0] == '\x89');
}

std::shared_ptr<Texture> WebGraphics::loadImageFile(const std::filesystem::path& file, TouchArea area) {
    int w = 0, h = 0;
    const int id = photoId(file, w, h);
    if (id < 0)
        return nullptr;
    auto t = std::make_shared<WebTexture>(id, w, h);
    t->shaped = area == TouchArea::Shape;
    return track(t);
}

std::shared_ptr<Texture> WebGraphics::maskedPhoto(const std::filesystem::path& photo,
                                                  const std::string& maskFile, PixelRect part,
                                                  TouchArea area) {
    int pw = 0, ph = 0;
    const int photoTexture = photoId(photo, pw, ph);
    if (photoTexture < 0)
        return nullptr;
    // The page keeps both pictures for the piece it cuts from them; the ids are let go here.
    WebTexture held(photoTexture, pw, ph);
    int mw = 0, mh = 0;
    const int maskTexture = kidsaw_image(files_.assetName(maskFile).c_str(), &mw, &mh);
    if (maskTexture < 0) {
        log_("cannot load image " + maskFile + ": not in the assets");
        return nullptr;
    }
    WebTexture mask(maskTexture, mw, mh);
    const int id = kidsaw_masked(photoTexture, maskTexture, part.x, part.y, part.w, part.h, mw, mh);
    auto t = std::make_shared<WebTexture>(id, mw, mh);
    t->shaped = area == TouchArea::Shape;
    return track(t);
}

std::shared_ptr<Texture> WebGraphics::renderText(const std::filesystem::path& fontFile, double size,
                                                 const std::string& text, double& w, double& h) {
    w = h = 0;
    const int id =
        kidsaw_text(fontFile.filename().string().c_str(), std::max(1.0, size), text.c_str(), &w, &h);
    if (id < 0)
        return nullptr;
    return track(std::make_shared<WebTexture>(id, static_cast<int>(w), static_cast<int>(h)));
}

void WebGraphics::draw(const std::vector<DrawItem>& items) {
    // The old frame stays on the canvas until every picture the new one shows has come: a screen is shown
    // whole, never black or half drawn. The picture's arrival marks the page dirty, which draws again.
    for (const DrawItem& item : items) {
        const auto* tex = static_cast<const WebTexture*>(item.texture.get());
        if (tex && item.alpha * item.tint.a > 0 && !kidsaw_ready(tex->id)) {
            kidsaw_waiting();
            return;
        }
    }
    kidsaw_begin(kLogicalWidth, kLogicalHeight);
    for (const DrawItem& item : items) {
        const auto* tex = static_cast<const WebTexture*>(item.texture.get());
        if (!tex)
            continue;
        const Affine& m = item.place;
        kidsaw_draw(tex->id, m.a, m.b, m.c, m.d, m.tx, m.ty, item.ox, item.oy, item.w, item.h,
                    item.alpha * item.tint.a, item.tint.r, item.tint.g, item.tint.b);
    }
}

std::size_t WebGraphics::liveTextures() const {
    return static_cast<std::size_t>(
        std::count_if(all_.begin(), all_.end(), [](const auto& p) { return !p.expired(); }));
}

}  // namespace engine
