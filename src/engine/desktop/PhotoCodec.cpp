// Decoding with SDL_image, encoding with libjpeg, and the photo import they make up.
#include "engine/desktop/PhotoCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/render/SdlRenderer.h"

namespace engine {

std::optional<Rgba> decodeRgba(std::string_view bytes, std::string& error) {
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

namespace {
// libjpeg's errors end its work by a jump back here instead of ending the process.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};
[[noreturn]] void jumpBack(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegError*>(c->err)->back, 1);
}
}  // namespace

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
    const Rgba fitted = cover(upright(*decoded, exifOrientation(bytes)), w, h);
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
