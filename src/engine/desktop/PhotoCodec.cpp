// Decoding with libjpeg and SDL_image, encoding with libjpeg, and the photo import they make up.
#include "engine/desktop/PhotoCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/Language.h"
#include "engine/Reasons.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
// libjpeg's errors end its work by a jump back into guarded() instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};
[[noreturn]] void jumpBack(j_common_ptr c) {
    auto* err = reinterpret_cast<JpegError*>(c->err);
    err->mgr.format_message(c, err->message);
    std::longjmp(err->back, 1);
}

// libjpeg's warnings (a corrupt byte it stepped over) are not written to standard error.
void quiet(j_common_ptr) {}

// Runs `work(c)` with libjpeg's errors jumping back here: false when one did (its text in err.message).
// The jump lands in this frame only, which holds nothing but plain values, and `work` keeps no object
// with a destructor alive across its calls into libjpeg.
[[gnu::noinline]] bool guarded(JpegError& err, j_common_ptr c, void (*work)(j_common_ptr, void*),
                               void* data) {
    if (setjmp(err.back) != 0)
        return false;
    work(c, data);
    return true;
}

JpegError* setUp(JpegError& err) {
    jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jumpBack;
    err.mgr.output_message = quiet;
    err.message[0] = 0;
    return &err;
}

// What decoding fills: the picture, and a row of CMYK samples to convert.
struct Decoding {
    std::string_view bytes;
    Rgba out;
    std::vector<unsigned char> row;
};

// A JPEG decoded by libjpeg, which SDL_image leaves for CMYK: those are converted here, Adobe's (whose
// values are stored inverted) as well as plain ones.
void decodeWork(j_common_ptr common, void* data) {
    auto& d = *reinterpret_cast<jpeg_decompress_struct*>(common);
    auto& job = *static_cast<Decoding*>(data);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(job.bytes.data()),
                 static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&d, TRUE);
    const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
    d.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    job.out = Rgba(static_cast<int>(d.output_width), static_cast<int>(d.output_height));
    job.row.resize(static_cast<std::size_t>(d.output_width) * 4);
    while (d.output_scanline < d.output_height) {
        const int y = static_cast<int>(d.output_scanline);
        JSAMPROW rows[1] = {cmyk ? job.row.data() : job.out.at(0, y)};
        jpeg_read_scanlines(&d, rows, 1);
        if (!cmyk)
            continue;
        for (int x = 0; x < job.out.w; ++x) {
            const unsigned char* q = &job.row[static_cast<std::size_t>(x) * 4];
            std::uint8_t* px = job.out.at(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                const int v = d.saw_Adobe_marker ? q[ch] * q[3] : (255 - q[ch]) * (255 - q[3]);
                px[ch] = static_cast<std::uint8_t>((v + 127) / 255);
            }
            px[3] = 255;
        }
    }
    jpeg_finish_decompress(&d);
}

std::optional<Rgba> decodeJpeg(std::string_view bytes, std::string& error) {
    jpeg_decompress_struct d{};
    JpegError err{};
    d.err = &setUp(err)->mgr;
    jpeg_create_decompress(&d);
    Decoding job{bytes, {}, {}};
    const bool ok = guarded(err, reinterpret_cast<j_common_ptr>(&d), decodeWork, &job);
    jpeg_destroy_decompress(&d);
    if (!ok) {
        error = fillIn(reasons::kNotDecoded, {{"detail", err.message}});
        return std::nullopt;
    }
    return std::move(job.out);
}

// What encoding reads and where libjpeg writes the file.
struct Encoding {
    const Rgba& picture;
    int quality;
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row;
};

void encodeWork(j_common_ptr common, void* data) {
    auto& c = *reinterpret_cast<jpeg_compress_struct*>(common);
    auto& job = *static_cast<Encoding*>(data);
    const Rgba& p = job.picture;
    jpeg_mem_dest(&c, &job.mem, &job.size);
    c.image_width = static_cast<JDIMENSION>(p.w);
    c.image_height = static_cast<JDIMENSION>(p.h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, job.quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    job.row.resize(static_cast<std::size_t>(p.w) * 3);
    while (c.next_scanline < c.image_height) {
        const std::uint8_t* src = p.at(0, static_cast<int>(c.next_scanline));
        for (int x = 0; x < p.w; ++x)
            std::memcpy(&job.row[static_cast<std::size_t>(x) * 3], src + static_cast<std::size_t>(x) * 4, 3);
        JSAMPROW rows[1] = {job.row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
}
}  // namespace

std::optional<Rgba> decodeRgba(std::string_view bytes, std::string& error) {
    if (bytes.substr(0, 3) == "\xff\xd8\xff")
        return decodeJpeg(bytes, error);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        error = fillIn(reasons::kNotDecoded, {{"detail", IMG_GetError()}});
        return std::nullopt;
    }
    std::optional<Rgba> out = pixelsOf(s);
    if (!out)
        error = fillIn(reasons::kNotConverted, {{"detail", SDL_GetError()}});
    return out;
}

std::vector<unsigned char> encodeJpeg(const Rgba& p, int quality) {
    std::vector<unsigned char> out;
    if (p.w <= 0 || p.h <= 0)
        return out;
    jpeg_compress_struct c{};
    JpegError err{};
    c.err = &setUp(err)->mgr;
    jpeg_create_compress(&c);
    Encoding job{p, quality, nullptr, 0, {}};
    if (guarded(err, reinterpret_cast<j_common_ptr>(&c), encodeWork, &job))
        out.assign(job.mem, job.mem + job.size);
    jpeg_destroy_compress(&c);
    std::free(job.mem);
    return out;
}

PhotoResult prepareJpeg(std::string_view bytes, int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = N_("no size to fit the photo to");
        return std::nullopt;
    }
    if (const auto refusal = photoRefusal(bytes)) {
        error = *refusal;
        return std::nullopt;
    }
    std::optional<Rgba> decoded = decodeRgba(bytes, error);
    if (!decoded)
        return std::nullopt;
    const Rgba fitted = cover(upright(std::move(*decoded), exifOrientation(bytes)), w, h);
    std::vector<unsigned char> jpeg = encodeJpeg(fitted, kPhotoQuality);
    if (jpeg.empty()) {
        error = N_("it cannot be encoded");
        return std::nullopt;
    }
    return jpeg;
}

void DesktopPlatform::preparePhoto(std::vector<unsigned char> bytes, int w, int h,
                                   std::function<void(PhotoResult, std::string)> done) {
    std::string error;
    PhotoResult jpeg =
        prepareJpeg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), w, h, error);
    done(std::move(jpeg), jpeg ? std::string() : error);
}

}  // namespace engine
