// The headless engine: recording host, software renderer into a 1280 x 800 surface, virtual audio, dumps.
#include "engine/headless/Rig.h"

#include <SDL.h>

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/DrawList.h"
#include "engine/ObjectDump.h"
#include "engine/Particles.h"
#include "engine/desktop/VirtualAudio.h"
#include "engine/render/PngImage.h"
#include "engine/render/SdlRenderer.h"

namespace engine::headless {

void HeadlessPlatform::openUrl(const std::string& url) {
    keepRecent(urls_, url);
    if (echo)
        echo({{"t", tidy(clock ? clock() : 0)}, {"kind", "open"}, {"url", url}});
}

void HeadlessPlatform::log(const std::string& line) {
    keepRecent(lines_, line);
    if (echo)
        echo({{"t", tidy(clock ? clock() : 0)}, {"kind", "log"}, {"text", line}});
}

void HeadlessPlatform::setFullscreen(bool on) {
    Platform::setFullscreen(on);
    if (echo)
        echo({{"t", tidy(clock ? clock() : 0)}, {"kind", "fullscreen"}, {"on", on}});
}

void HeadlessPlatform::pickImage(std::function<void(std::optional<PickedFile>)> done) {
    if (picker_) {
        log("a picker is open already");
        done(std::nullopt);
        return;
    }
    picker_ = std::move(done);
    if (echo)
        echo({{"t", tidy(clock ? clock() : 0)}, {"kind", "picker"}});
}

bool HeadlessPlatform::answerPick(std::optional<PickedFile> file) {
    if (!picker_)
        return false;
    // Taken first: the answer may open the picker again.
    auto done = std::exchange(picker_, nullptr);
    done(std::move(file));
    return true;
}

void HeadlessPlatform::quit() {
    Platform::quit();
    if (echo)
        echo({{"t", tidy(clock ? clock() : 0)}, {"kind", "quit"}});
}

std::optional<Picture> readPicture(const std::filesystem::path& file) {
    // libpng's own reading interface: its messages stay in `image.message`, never on standard error.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_ARGB;  // four bytes a pixel: alpha, red, green, blue
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    p.argb.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < p.argb.size(); ++i) {
        const png_byte* b = &bytes[i * 4];
        p.argb[i] = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    }
    return p;
}

std::filesystem::path screenshotScratch(const std::filesystem::path& target, int attempt) {
    std::filesystem::path p = target;
    p += ".tmp" + std::to_string(::getpid());
    if (attempt > 0)
        p += "-" + std::to_string(attempt);
    return p;
}

struct Rig::Impl {
    HeadlessPlatform platform;
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<SdlRenderer> graphics;
    DrawList drawList;  // reused by every render
    VirtualAudio audio;
    std::vector<SoundEvent> sounds;
    std::unique_ptr<Engine> engine;
    std::function<void(const SoundEvent&)>* echo = nullptr;
    double asked = 0;  // virtual time asked for through advance(), frames run or not

    Impl(std::filesystem::path assets, std::filesystem::path documents, std::uint32_t seed)
        : platform(std::move(documents), std::move(assets), seed),
          surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kLogicalWidth),
                                                 static_cast<int>(kLogicalHeight), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
          audio(platform) {
        if (!renderer)
            platform.log(std::string("cannot create the software renderer: ") + SDL_GetError());
        graphics = std::make_unique<SdlRenderer>(renderer.get(), platform,
                                                 [this](const std::string& l) { platform.log(l); });
        engine = std::make_unique<Engine>(platform, audio, *graphics);
        platform.clock = [this] { return engine->clock().now(); };
        audio.setObserver([this](const SoundEvent& e) {
            keepRecent(sounds, e);
            if (echo && *echo)
                (*echo)(e);
        });
    }
    ~Impl() {
        // Objects the engine holds let go of their textures before the renderer goes.
        engine.reset();
        graphics.reset();
    }
};

Rig::Rig(std::filesystem::path assets, std::filesystem::path documents, std::uint32_t seed)
    : impl_(std::make_unique<Impl>(std::move(assets), std::move(documents), seed)) {
    impl_->echo = &soundEcho;
}

Rig::~Rig() = default;

Engine& Rig::engine() {
    return *impl_->engine;
}
HeadlessPlatform& Rig::platform() {
    return impl_->platform;
}
Audio& Rig::audio() {
    return impl_->audio;
}
std::vector<SoundEvent>& Rig::soundEvents() {
    return impl_->sounds;
}
std::size_t Rig::liveTextures() const {
    return impl_->graphics->liveTextures();
}

void Rig::advance(double ms) {
    Engine& e = *impl_->engine;
    // Frames run by the engine directly count as time asked for.
    const double target = std::max(impl_->asked, e.clock().now()) + std::max(0.0, ms);
    impl_->asked = target;
    constexpr double kSliver = 1e-6;  // rounding left by adding up frames
    while (e.clock().now() + kFrameMs <= target + kSliver) {
        double step = kFrameMs;
        // A frame that ends within rounding of the time asked for ends exactly on it (60 frames make
        // exactly 1000 ms, so a timer due then fires in the 60th frame).
        if (std::abs(target - (e.clock().now() + step)) < kSliver)
            step = target - e.clock().now();
        e.advanceFrame(step);
    }
}

void Rig::render() {
    if (!impl_->renderer)
        return;
    collectDrawList(impl_->engine->root(), impl_->drawList);
    impl_->graphics->draw(impl_->drawList);
    impl_->drawList.clear();  // the frame's textures are not kept past it
    SDL_RenderFlush(impl_->renderer.get());
}

std::uint32_t Rig::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface.get();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return 0;
    return *reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                                   x * 4);
}

namespace {

// Writes an ARGB8888 surface as an 8-bit RGB PNG (the screen is opaque, so alpha is dropped), at zlib's
// fastest level: a screenshot is looked at, not shipped, and the default level takes several times longer
// than drawing the frame. Nothing when written, else libpng's reason.
std::optional<std::string> writePng(SDL_Surface* s, std::FILE* out, PngMessages& messages) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &messages, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "libpng: out of memory";
    }
    std::vector<png_byte> row(static_cast<std::size_t>(s->w) * 3);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return "libpng: " + messages.error;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < s->h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                                static_cast<std::size_t>(y) *
                                                                    static_cast<std::size_t>(s->pitch));
        for (int x = 0; x < s->w; ++x) {
            const std::uint32_t p = px[x];
            png_byte* o = &row[static_cast<std::size_t>(x) * 3];
            o[0] = static_cast<png_byte>(p >> 16), o[1] = static_cast<png_byte>(p >> 8);
            o[2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
}

// Scratch names tried before a screenshot gives up: taken ones (a file or link planted there, or a
// screenshot of this process that was killed) are passed over, never opened.
constexpr int kScratchAttempts = 16;

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::optional<std::string> Rig::screenshot(const std::filesystem::path& png) {
    if (!impl_->surface)
        return "no surface to draw on";
    struct stat st {};
    if (::lstat(png.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return "not a regular file";
    } else if (errno != ENOENT) {
        return reason(errno);
    }
    render();
    // Created here and nowhere else (O_EXCL), never through a link (O_NOFOLLOW): the only file this call
    // may remove.
    std::filesystem::path scratch;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kScratchAttempts; ++attempt) {
        scratch = screenshotScratch(png, attempt);
        fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return reason(errno);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int error = errno;
        ::close(fd);
        ::unlink(scratch.c_str());
        return reason(error);
    }
    PngMessages messages{[this](const std::string& line) { impl_->platform.log(line); }, {}};
    std::optional<std::string> failed = writePng(impl_->surface.get(), out, messages);
    if (std::fclose(out) != 0 && !failed)
        failed = reason(errno);
    if (!failed && std::rename(scratch.c_str(), png.c_str()) != 0)
        failed = reason(errno);
    if (failed)
        ::unlink(scratch.c_str());
    return failed;
}

nlohmann::json Rig::dump() const {
    Engine& e = *impl_->engine;
    nlohmann::json j;
    auto layers = nlohmann::json::array();
    for (const auto& layer : e.root().children()) {
        // The particles' group and the host's overlay are drawn above the layers but are none of them.
        if (layer.get() == &e.particles().group() || layer.get() == &e.overlayGroup())
            continue;
        auto objects = nlohmann::json::array();
        if (layer->kind() == ObjectKind::Group) {
            for (const auto& o : static_cast<Group&>(*layer).children())
                objects.push_back(describeObject(*o));
        }
        layers.push_back({{"name", layer->name}, {"objects", std::move(objects)}});
    }
    j["layers"] = std::move(layers);
    j["overlay"] = describeOverlay(e);
    j["keyListeners"] = e.keyListenerNames();
    auto timers = nlohmann::json::array();
    for (const auto& t : e.clock().pendingTimers())
        timers.push_back({{"name", t.name}, {"due", tidy(t.due)}});
    j["timers"] = std::move(timers);
    auto channels = nlohmann::json::array();
    for (const auto& c : impl_->audio.playing())
        channels.push_back({{"channel", c.channel}, {"file", c.file}});
    j["audio"] = {{"channels", std::move(channels)}};
    j["host"] = {{"fullscreen", e.platform().fullscreen()}, {"childLock", e.platform().childLock()}};
    // The source language is what every dump showed before languages came, so only another is named.
    if (const std::string& language = e.platform().translations().language(); language != kSourceLanguage)
        j["host"]["language"] = language;
    return j;
}

}  // namespace engine::headless
