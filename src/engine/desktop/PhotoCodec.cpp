// Decoding with libjpeg and SDL_image, encoding with libjpeg, and the photo import they make up.
#include "engine/desktop/PhotoCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {
// libjpeg's errors end its work by a jump back here instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};
[[noreturn]] void jumpBack(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegError*>(c->err)->back, 1);
}

// libjpeg's warnings (a corrupt byte it stepped over) are not written to standard error.
void quiet(j_common_ptr) {}

// A JPEG decoded by libjpeg, which SDL_image leaves for CMYK: those are converted here, Adobe's (whose
// values are stored inverted) as well as plain ones.
std::optional<Rgba> decodeJpeg(std::string_view bytes, std::string& error) {
    jpeg_decompress_struct d{};
    JpegError err{};
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jumpBack;
    err.mgr.output_message = quiet;
    std::optional<Rgba> out;
    std::vector<unsigned char> row;
    if (setjmp(err.back) == 0) {
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&d, TRUE);
        const bool cmyk = d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK;
        d.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&d);
        out.emplace(static_cast<int>(d.output_width), static_cast<int>(d.output_height));
        row.resize(static_cast<std::size_t>(d.output_width) * 4);
        while (d.output_scanline < d.output_height) {
            const int y = static_cast<int>(d.output_scanline);
            JSAMPROW rows[1] = {cmyk ? row.data() : out->at(0, y)};
            jpeg_read_scanlines(&d, rows, 1);
            if (!cmyk)
                continue;
            for (int x = 0; x < out->w; ++x) {
                const unsigned char* q = &row[static_cast<std::size_t>(x) * 4];
                std::uint8_t* px = out->at(x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    const int v = d.saw_Adobe_marker ? q[ch] * q[3] : (255 - q[ch]) * (255 - q[3]);
                    px[ch] = static_cast<std::uint8_t>((v + 127) / 255);
                }
                px[3] = 255;
            }
        }
        jpeg_finish_decompress(&d);
    } else {
        char message[JMSG_LENGTH_MAX];
        err.mgr.format_message(reinterpret_cast<j_common_ptr>(&d), message);
        error = std::string("it cannot be decoded (") + message + ")";
        out.reset();
    }
    jpeg_destroy_decompress(&d);
    return out;
}
}  // namespace

std::optional<Rgba> decodeRgba(std::string_view bytes, std::string& error) {
    if (bytes.substr(0, 3) == "\xff\xd8\xff")
        return decodeJpeg(bytes, error);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!s) {
        error = std::string("it cannot be decoded (") + IMG_GetError() + ")";
        return std::nullopt;
    }
    std::optional<Rgba> out = pixelsOf(s);
    if (!out)
        error = std::string("it cannot be converted (") + SDL_GetError() + ")";
    return out;
}

std::vector<unsigned char> encodeJpeg(const Rgba& p, int quality) {
    std::vector<unsigned char> out;
    if (p.w <= 0 || p.h <= 0)
        return out;
    jpeg_compress_struct c{};
    JpegError err{};
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jumpBack;
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> row(static_cast<std::size_t>(p.w) * 3);
    if (setjmp(err.back) == 0) {
        jpeg_create_compress(&c);
        jpeg_mem_dest(&c, &mem, &size);
        c.image_width = static_cast<JDIMENSION>(p.w);
        c.image_height = static_cast<JDIMENSION>(p.h);
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, quality, TRUE);
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            const std::uint8_t* src = p.at(0, static_cast<int>(c.next_scanline));
            for (int x = 0; x < p.w; ++x)
                std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + static_cast<std::size_t>(x) * 4, 3);
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&c, rows, 1);
        }
        jpeg_finish_compress(&c);
        out.assign(mem, mem + size);
    }
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

PhotoResult prepareJpeg(std::string_view bytes, int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "no size to fit the photo to";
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
        error = "it cannot be encoded";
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
