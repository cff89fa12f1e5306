// Texture cache, text rendering and the drawing of draw lists with SDL's renderer.
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/ImageFile.h"
#include "engine/render/PngImage.h"

namespace engine {

namespace {
// The last resort for text whose font cannot be opened: Debian's copy of the rounded font.
const char* kSystemFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}  // namespace

// The size limit and imageRefusal() come before any decoder sees the bytes. `error` is also
// written when decoding succeeds, so callers must test the returned pointer, not the text.
SDL_Surface* readImageSurface(const std::filesystem::path& file, std::string& error, const ImageLog& log) {
    const FileBytes read = readFile(file, readLimits::kImage);
    if (!read.ok()) {
        error = describe(read.status, readLimits::kImage);
        return nullptr;
    }
    if (const auto refusal = imageRefusal(read.bytes)) {
        error = *refusal;
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    if (imageKind(read.bytes) == ImageKind::Png) {
        // libpng's own messages as log lines naming the file, never on standard error.
        PngMessages messages{[&log, &file](const std::string& line) {
                                 if (log)
                                     log(line + " (" + file.filename().string() + ")");
                             },
                             {}};
        s = decodePng(read.bytes, messages);
        error = "libpng: " + messages.error;
    } else {
        // The stream reads straight from `read.bytes`, which therefore has to stay alive until the
        // decoder is done. The loaders leave the stream open, so it is closed here, after the
        // error text is taken.
        SDL_RWops* in = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
        s = imageKind(read.bytes) == ImageKind::Jpeg ? IMG_LoadJPG_RW(in) : IMG_LoadBMP_RW(in);
        error = IMG_GetError();
        SDL_RWclose(in);
    }
    return s;
}

// `tex` is null without a renderer, after a failed upload, or once the renderer is gone;
// drawItem() skips such a texture, while its size stays usable.
struct SdlRenderer::SdlTexture : Texture {
    SdlTexture(int width, int height) : Texture(width, height) {}
    ~SdlTexture() override {
        if (tex)
            SDL_DestroyTexture(tex);
    }
    SDL_Texture* tex = nullptr;
    bool masked = false;  // its alpha mask was made (and kept unless full)
};

namespace {
// The alpha mask of a decoded picture; a picture without alpha is opaque everywhere and needs none. A
// palette's colours may carry alpha: the conversion takes it over.
std::unique_ptr<const AlphaMask> maskOf(SDL_Surface* s) {
    const Uint32 f = s->format->format;
    // A colour key is transparency too, though the pixel format has no alpha; the conversion below
    // turns it into alpha.
    if (!SDL_ISPIXELFORMAT_ALPHA(f) && !SDL_ISPIXELFORMAT_INDEXED(f) && !SDL_HasColorKey(s))
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    std::unique_ptr<const AlphaMask> mask;
    if (SDL_LockSurface(rgba) == 0) {
        // RGBA32 means the bytes lie as R, G, B, A on every machine, so the first alpha is at
        // offset 3 and the next 4 bytes on. With a pitch of 40, pixel (2, 1) has its alpha at 3 +
        // 40 + 2 * 4 = 51.
        mask = std::make_unique<const AlphaMask>(rgba->w, rgba->h,
                                                 static_cast<const std::uint8_t*>(rgba->pixels) + 3, 4,
                                                 static_cast<std::size_t>(rgba->pitch));
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return mask;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Platform& files, LogFn log)
    : renderer_(renderer), files_(files), log_(std::move(log)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0 && log_)
        log_(std::string("cannot start the font renderer: ") + TTF_GetError());
    // Without a renderer the output is taken to be the logical area itself, so both scales come
    // out as 1.
    int w = static_cast<int>(kLogicalWidth), h = static_cast<int>(kLogicalHeight);
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    setOutputSize(w, h);
}

SdlRenderer::~SdlRenderer() {
    // Objects may outlive the renderer; their textures must not be destroyed after it.
    for (auto& weak : all_) {
        if (auto t = weak.lock()) {
            if (t->tex)
                SDL_DestroyTexture(t->tex);
            t->tex = nullptr;
        }
    }
    // Fonts have to be closed before TTF_Quit(). Their bytes in `fontBytes_` are still there, as
    // members are destroyed after this body. Null entries are remembered failures.
    for (auto& [key, f] : fonts_) {
        if (f)
            TTF_CloseFont(f);
    }
    TTF_Quit();
}

// Takes over `s`, which must not be null, and frees it whether or not the upload works; anything
// else needed from the surface must be taken before the call.
std::shared_ptr<SdlRenderer::SdlTexture> SdlRenderer::track(SDL_Surface* s) {
    auto t = std::make_shared<SdlTexture>(s->w, s->h);
    if (renderer_) {
        t->tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (t->tex) {
            SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
            // Scaled and turned pictures are filtered alike in the window and in headless screenshots.
            SDL_SetTextureScaleMode(t->tex, SDL_ScaleModeLinear);
        }
    }
    SDL_FreeSurface(s);
    // Expired entries are swept only when they outnumber the live ones, so the cost is spread over
    // many loads. With 100 entries, 40 live ones trigger a sweep (100 > 80) and 60 do not.
    if (all_.size() > 64 && all_.size() > 2 * liveTextures()) {
        std::erase_if(all_, [](const auto& w) { return w.expired(); });
        std::erase_if(cache_, [](const auto& kv) { return kv.second.expired(); });
    }
    all_.push_back(t);
    return t;
}

SDL_Surface* SdlRenderer::decode(const std::filesystem::path& path, const std::string& file) {
    std::string error;
    SDL_Surface* s = readImageSurface(path, error, log_);
    if (!s && log_)
        log_("cannot load image " + file + ": " + error);
    return s;
}

// The cache holds weak pointers: a picture is shared while some object uses it and decoded again
// after the last one lets go.
std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& file, TouchArea area) {
    std::shared_ptr<SdlTexture> cached;
    if (auto it = cache_.find(file); it != cache_.end())
        cached = std::static_pointer_cast<SdlTexture>(it->second.lock());
    // A box needs no mask, so any cached texture will do; a shape needs one whose mask was already
    // made.
    if (cached && (area == TouchArea::Box || cached->masked))
        return cached;
    SDL_Surface* s = decode(files_.asset(file), file);
    // If decoding again for the mask fails, the texture already in use is returned without one;
    // with nothing cached this is null.
    if (!s)
        return cached;
    // Made before track(), which frees the surface.
    std::unique_ptr<const AlphaMask> mask = area == TouchArea::Shape ? maskOf(s) : nullptr;
    if (cached) {
        // Loaded before for a box: the mask is added to the texture every object of the file shares.
        SDL_FreeSurface(s);
    } else {
        cached = track(s);
        cache_[file] = cached;
    }
    // `masked` is set even when maskOf() gave null, so an opaque picture is not decoded again at
    // each request for its shape.
    if (area == TouchArea::Shape) {
        cached->keepMask(std::move(mask));
        cached->masked = true;
    }
    return cached;
}

// The texture does not enter `cache_`, so nothing else shares it. The mask comes first because
// track() frees `s`.
std::shared_ptr<Texture> SdlRenderer::ownTexture(SDL_Surface* s, TouchArea area) {
    std::unique_ptr<const AlphaMask> mask = area == TouchArea::Shape ? maskOf(s) : nullptr;
    auto t = track(s);
    t->keepMask(std::move(mask));
    t->masked = area == TouchArea::Shape;
    return t;
}

// The path is used as given, not looked up through `files_`, and each call reads the file again,
// so a changed file shows its new content.
std::shared_ptr<Texture> SdlRenderer::loadImageFile(const std::filesystem::path& file, TouchArea area) {
    SDL_Surface* s = decode(file, file.string());
    return s ? ownTexture(s, area) : nullptr;
}

std::optional<Rgba> pixelsOf(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba)
        return std::nullopt;
    std::optional<Rgba> out;
    if (SDL_LockSurface(rgba) == 0) {
        out.emplace(rgba->w, rgba->h);
        // Copied row by row because the surface's pitch may be wider than the `w * 4` bytes of a
        // packed row.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(out->at(0, y),
                        static_cast<const unsigned char*>(rgba->pixels) +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                        static_cast<std::size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// Both pictures are decoded to plain RGBA, maskPhoto() cuts the piece, and a surface copied from
// it becomes an uncached texture. Each failure gives null after a log line.
std::shared_ptr<Texture> SdlRenderer::maskedPhoto(const std::filesystem::path& photo,
                                                  const std::string& maskFile, PixelRect part,
                                                  TouchArea area) {
    SDL_Surface* p = decode(photo, photo.string());
    if (!p)
        return nullptr;
    SDL_Surface* m = decode(files_.asset(maskFile), maskFile);
    if (!m) {
        SDL_FreeSurface(p);
        return nullptr;
    }
    // pixelsOf() frees its surface even when it fails, so from here on neither `p` nor `m` may be
    // touched or freed.
    const std::optional<Rgba> photoPixels = pixelsOf(p), maskPixels = pixelsOf(m);
    if (!photoPixels || !maskPixels) {
        if (log_)
            log_("cannot cut " + maskFile + " from " + photo.string() + ": " + SDL_GetError());
        return nullptr;
    }
    Rgba piece = maskPhoto(*photoPixels, *maskPixels, part);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(piece.px.data(), piece.w, piece.h, 32, piece.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    // A surface of its own: the one made over `piece` only borrows its pixels.
    SDL_Surface* own = s ? SDL_DuplicateSurface(s) : nullptr;
    if (s)
        SDL_FreeSurface(s);
    if (!own) {
        if (log_)
            log_("cannot cut " + maskFile + " from " + photo.string() + ": " + SDL_GetError());
        return nullptr;
    }
    return ownTexture(own, area);
}

// Fonts are kept by path and pixel size, failures included as null, so a bad font is not tried
// again at the same size. An empty path gives null without a log line.
TTF_Font* SdlRenderer::font(const std::filesystem::path& file, int size) {
    const auto key = std::make_pair(file.string(), size);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* f = nullptr;
    std::string error;
    if (!file.empty()) {
        // The font reads its glyphs from these bytes for as long as it is open.
        auto held = fontBytes_.find(file.string());
        // All sizes of a file share one copy of its bytes. A std::map does not move its elements
        // when others are added, so the pointers held by open fonts stay valid.
        if (held == fontBytes_.end()) {
            FileBytes read = readFile(file, readLimits::kFont);
            if (read.ok()) {
                held = fontBytes_.emplace(file.string(), std::move(read.bytes)).first;
            } else {
                error = describe(read.status, readLimits::kFont);
            }
        }
        if (held != fontBytes_.end()) {
            // The 1 hands the stream to SDL_ttf, which closes it with the font or on failure; the
            // bytes stay with `fontBytes_`.
            f = TTF_OpenFontRW(SDL_RWFromConstMem(held->second.data(), static_cast<int>(held->second.size())),
                               1, size);
            if (!f)
                error = TTF_GetError();
        }
    }
    // One log line per file, however many sizes of it are asked for.
    if (!f && !file.empty() &&
        std::find(badFonts_.begin(), badFonts_.end(), file.string()) == badFonts_.end()) {
        badFonts_.push_back(file.string());
        if (log_)
            log_("cannot open font " + file.string() + ": " + error);
    }
    fonts_[key] = f;
    return f;
}

std::shared_ptr<Texture> SdlRenderer::renderText(const std::filesystem::path& fontFile, double size,
                                                 const std::string& text, double& w, double& h) {
    w = h = 0;
    // SDL_ttf takes whole sizes: 23.5 becomes 24, and 0.3 rounds to 0 and is raised to 1.
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = font(fontFile, px);
    if (!f)
        f = font(kSystemFont, px);
    if (!f)
        return nullptr;
    // Empty text has no picture but still reports the height of a line, with a width of 0.
    if (text.empty()) {
        h = TTF_FontHeight(f);
        return nullptr;
    }
    // Drawn in white, so that the tint drawItem() multiplies in becomes the text's colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        if (log_)
            log_("cannot render text \"" + text + "\": " + TTF_GetError());
        return nullptr;
    }
    w = s->w;
    h = s->h;
    return track(s);
}

std::size_t SdlRenderer::liveTextures() const {
    return static_cast<std::size_t>(
        std::count_if(all_.begin(), all_.end(), [](const auto& w) { return !w.expired(); }));
}

void SdlRenderer::setOutputSize(int w, int h) {
    scaleX_ = w / kLogicalWidth;
    scaleY_ = h / kLogicalHeight;
}

// Items are drawn in list order, later ones over earlier ones, on a black ground. Presenting the
// frame is left to the caller.
void SdlRenderer::draw(const std::vector<DrawItem>& items) {
    if (!renderer_)
        return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : items)
        drawItem(item);
}

void SdlRenderer::drawItem(const DrawItem& item) {
    // Every texture this renderer hands out is one of its own.
    auto* tex = static_cast<const SdlTexture*>(item.texture.get());
    if (!tex || !tex->tex)
        return;
    // Split the screen transform into position, rotation and the two scales (a flip when mirrored).
    const Affine m = Affine{scaleX_, 0, 0, scaleY_, 0, 0} * item.place;
    // `sx` is the length of the transformed x axis and `sy` the determinant over it, negative when
    // mirrored. A left-right mirror (a = -1, d = 1) gives sx = 1, sy = -1 and an angle of 180: a
    // vertical flip and a half turn, which is the same picture.
    const double sx = std::hypot(m.a, m.b);
    if (sx < 1e-9)
        return;
    const double sy = m.det() / sx;
    if (std::abs(sy) < 1e-9)
        return;
    const double angle = std::atan2(m.b, m.a) * 180.0 / M_PI;
    // With a negative `sy` the item's far edge becomes the top: oy = 0, h = 10 and sy = -2 give
    // edges 0 and -20, so y0 is -20 and the height 20.
    const double y0 = std::min(item.oy * sy, (item.oy + item.h) * sy);
    SDL_FRect dst{static_cast<float>(m.tx + item.ox * sx), static_cast<float>(m.ty + y0),
                  static_cast<float>(item.w * sx), static_cast<float>(item.h * std::abs(sy))};
    // SDL turns about a point measured from the corner of `dst`; this one is the item's own
    // origin. In the example above its y is 20, the lower edge.
    SDL_FPoint centre{static_cast<float>(m.tx - dst.x), static_cast<float>(m.ty - dst.y)};
    const SDL_RendererFlip flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;

    // Clamped before the conversion, as a value above 1 would wrap round in a byte; 0.5 gives 128.
    auto byte = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // SDL keeps these values on the texture, which several items may share, so they are set anew
    // before each copy.
    SDL_SetTextureAlphaMod(tex->tex, byte(item.alpha * item.tint.a));
    SDL_SetTextureColorMod(tex->tex, byte(item.tint.r), byte(item.tint.g), byte(item.tint.b));
    SDL_RenderCopyExF(renderer_, tex->tex, nullptr, &dst, angle, &centre, flip);
}

}  // namespace engine
