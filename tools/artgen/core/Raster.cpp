// Cairo surfaces, PNG (optionally palette-quantised) and JPEG writers, image reading, Noto glyphs via
// librsvg.
#include "core/Raster.h"

#include <jpeglib.h>
#include <libimagequant.h>
#include <librsvg/rsvg.h>
#include <omp.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace artgen {

namespace {

// Closes the file on every way out, exceptions included. unique_ptr does not call it for a null
// pointer, so a failed open is harmless here.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openFile(const std::filesystem::path& file, const char* mode) {
    File f(std::fopen(file.c_str(), mode));
    if (!f) {
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    return f;
}

// Straight (not premultiplied) RGBA bytes of an ARGB32 cairo surface.
std::vector<unsigned char> straightRgba(cairo_surface_t* s, int& w, int& h) {
    // Drawing still pending in cairo has to reach the pixels before they are read directly.
    cairo_surface_flush(s);
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 &&
        cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24) {
        throw std::runtime_error("unsupported surface format");
    }
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* o = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            // The top byte of an RGB24 pixel is undefined, so such a surface counts as opaque
            // throughout.
            const unsigned a = hasAlpha ? p >> 24 : 255;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes cairo's premultiplication, rounding to nearest: a stored 64 at alpha 128
            // gives (64 * 255 + 64) / 128 = 128. Alpha 0 is left out, as it would divide by zero,
            // and 255 needs no change.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            // A channel larger than its alpha would come out above 255 and wrap in the byte, hence
            // the cap.
            o[x * 4 + 0] = static_cast<unsigned char>(std::min(r, 255u));
            o[x * 4 + 1] = static_cast<unsigned char>(std::min(g, 255u));
            o[x * 4 + 2] = static_cast<unsigned char>(std::min(b, 255u));
            o[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

// Gives the transparent pixels (alpha below kFaint, made fully transparent) within two pixels of a visible
// one the colour of their visible neighbours (weighted by alpha), ring by ring, so that a scaled, filtered
// sprite blends its edge with its own colour instead of black: no dark fringe along a hard edge such as a
// piece's cut. The pixels it coloured are marked in `bled`.
constexpr int kBleedRings = 2;
constexpr unsigned char kFaint = 16;  // alpha below this counts as transparent
void bleedColours(std::vector<unsigned char>& rgba, int w, int h, std::vector<std::uint8_t>& bled) {
    const size_t n = static_cast<size_t>(w) * h;
    bled.assign(n, 0);
    std::vector<float> weight(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (rgba[i * 4 + 3] < kFaint) {
            rgba[i * 4 + 3] = 0;  // too faint to show, and its colour, unpremultiplied, is noise
        }
        // A weight of 0 marks a pixel still to be coloured. Clearing the faint ones first makes
        // them candidates as well, and keeps their noisy colours out of the averages.
        weight[i] = rgba[i * 4 + 3] / 255.0f;
    }
    for (int ring = 0; ring < kBleedRings; ++ring) {
        // The finds are applied only after the whole scan. Written at once, a colour would serve
        // as a neighbour within the same ring and run on to the right and downwards along the
        // scan.
        std::vector<std::pair<size_t, std::array<float, 4>>> found;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (weight[i] > 0) {
                    continue;
                }
                std::array<float, 4> sum{0, 0, 0, 0};
                // The pixel itself is in this 3 by 3 window too, but its weight of 0 adds nothing.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                            continue;
                        }
                        const size_t k = static_cast<size_t>(ny) * w + nx;
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += weight[k] * rgba[k * 4 + c];
                        }
                        sum[3] += weight[k];
                    }
                }
                if (sum[3] > 0) {
                    found.push_back({i, sum});
                }
            }
        }
        for (const auto& [i, sum] : found) {
            // Only the colour is written and alpha stays 0, so the picture looks the same
            // unscaled. Neighbours of 200 at weight 1 and 100 at weight 0.5 give 250 / 1.5,
            // rounded to 167.
            for (int c = 0; c < 3; ++c) {
                rgba[i * 4 + c] = static_cast<unsigned char>(std::lround(sum[c] / sum[3]));
            }
            weight[i] = 0.5f;  // a bled pixel lends its colour to the next ring, less than a visible one
            bled[i] = 1;
        }
    }
}

// libpng requires that its error callback does not return, so the message leaves as an exception.
[[noreturn]] void pngError(png_structp, png_const_charp msg) {
    throw std::runtime_error(msg);
}
// Given to libpng in place of its default handler, which would print warnings to stderr.
void pngWarning(png_structp, png_const_charp) {}

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngWriter() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (!png) {
            throw std::runtime_error("png_create_write_struct failed");
        }
        info = png_create_info_struct(png);
        if (!info) {
            // The destructor does not run when the constructor throws, so the write struct is
            // released by hand.
            png_destroy_write_struct(&png, nullptr);
            throw std::runtime_error("png_create_info_struct failed");
        }
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    // A copy would destroy the same libpng structs a second time.
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
};

// Writes rows of `bytesPerRow` bytes; the header, palette and transparency are set up by `setup`.
template <typename Setup>
void writePngRows(const std::filesystem::path& file, const std::vector<unsigned char>& pixels, int h,
                  size_t bytesPerRow, int level, Setup setup) {
    // Declared before the writer, so it is destroyed after it and the file is still open while
    // libpng's structs are released.
    File f = openFile(file, "wb");
    PngWriter w;
    png_init_io(w.png, f.get());
    png_set_compression_level(w.png, level);
    // The header fields have to be in place before png_write_info, which writes them out.
    setup(w.png, w.info);
    png_write_info(w.png, w.info);
    for (int y = 0; y < h; ++y) {
        // Rows lie packed without padding: bytesPerRow is 4 * w for RGBA and w for palette
        // indices.
        png_write_row(w.png, pixels.data() + static_cast<size_t>(y) * bytesPerRow);
    }
    png_write_end(w.png, nullptr);
    // The last bytes may still sit in stdio's buffer, and FileCloser ignores what fclose returns.
    // A full disk would go unnoticed without this check.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        throw std::runtime_error("write error on " + file.string());
    }
}

void writeRgbaPng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba, int w, int h) {
    writePngRows(file, rgba, h, static_cast<size_t>(w) * 4, 6, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    });
}

struct LiqAttr {
    // May be null when creation fails; writePalettePng checks that before using it.
    liq_attr* p = liq_attr_create();
    ~LiqAttr() { liq_attr_destroy(p); }
};
struct LiqImage {
    liq_image* p;
    ~LiqImage() {
        if (p) {
            liq_image_destroy(p);
        }
    }
};
struct LiqResult {
    // Null until liq_image_quantize fills it in, so a failed quantisation leaves nothing to
    // destroy.
    liq_result* p = nullptr;
    ~LiqResult() {
        if (p) {
            liq_result_destroy(p);
        }
    }
};

// Palette entries kept for the bled colours of transparent pixels, as transparent entries.
constexpr unsigned kBleedEntries = 64;

// Quantises one image into one byte per pixel plus its palette. Indices count from 0 within this
// call, while the palette is appended to `colours` and `alphas`; callers pass those empty so that
// the two agree.
void quantise(const LiqAttr& attr, const std::vector<unsigned char>& rgba, int w, int h, float dithering,
              const std::filesystem::path& file, std::vector<unsigned char>& indices,
              std::vector<png_color>& colours, std::vector<png_byte>& alphas) {
    // libimagequant keeps a pointer to the pixels rather than a copy, so `rgba` must stay
    // unchanged while the image exists. The 0 asks for the default gamma.
    LiqImage image{liq_image_create_rgba(attr.p, rgba.data(), w, h, 0)};
    if (!image.p) {
        throw std::runtime_error("liq_image_create_rgba failed");
    }
    LiqResult result;
    if (liq_image_quantize(image.p, attr.p, &result.p) != LIQ_OK) {
        throw std::runtime_error("quantisation failed for " + file.string());
    }
    liq_set_dithering_level(result.p, dithering);
    indices.assign(static_cast<size_t>(w) * h, 0);
    if (liq_write_remapped_image(result.p, image.p, indices.data(), indices.size()) != LIQ_OK) {
        throw std::runtime_error("remapping failed for " + file.string());
    }
    // Fetched after the remapping because, with dithering on, that step settles the final palette.
    const liq_palette* pal = liq_get_palette(result.p);
    for (unsigned i = 0; i < pal->count; ++i) {
        colours.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b});
        alphas.push_back(pal->entries[i].a);
    }
}

// Quantises to at most 256 colours with alpha. Fixed settings and one thread: the same bytes every run. The
// quantiser drops the colour of transparent pixels, so the bled ones are remapped afterwards to transparent
// entries of their colours.
void writePalettePng(const std::filesystem::path& file, const std::vector<unsigned char>& rgba,
                     std::vector<std::uint8_t> bled, int w, int h) {
    const bool anyBled = std::find(bled.begin(), bled.end(), 1) != bled.end();
    omp_set_num_threads(1);  // this thread's OpenMP teams: libimagequant's reductions stay in one order
    LiqAttr attr;
    if (!attr.p) {
        throw std::runtime_error("liq_attr_create failed");
    }
    liq_set_speed(attr.p, 4);
    // With bled pixels the picture gets 192 entries and their colours up to 64. Together they are
    // at most 256, so each index fits its byte.
    liq_set_max_colors(attr.p, anyBled ? 256 - kBleedEntries : 256);
    // A minimum of 0 means the quantiser does not refuse a picture for coming out too poor.
    liq_set_quality(attr.p, 0, 100);
    std::vector<unsigned char> indices;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    quantise(attr, rgba, w, h, 1.0f, file, indices, colours, alphas);
    // Faint pixels the quantiser made transparent keep their own colour under it, as the bled ones do.
    for (size_t i = 0; i < bled.size() && anyBled; ++i) {
        // `alphas[indices[i]]` is the alpha the pixel would be shown with. One of alpha 20 that
        // was mapped to an entry of alpha 0 joins the bled pixels here, which is why `bled` is
        // taken by value.
        bled[i] = bled[i] || (rgba[i * 4 + 3] > 0 && alphas[indices[i]] == 0);
    }
    if (anyBled) {
        // The bled colours quantised on their own, as opaque pixels, into transparent entries after the rest.
        std::vector<unsigned char> under;
        for (size_t i = 0; i < bled.size(); ++i) {
            if (bled[i]) {
                // Given as opaque, since the quantiser would ignore the colour of a transparent
                // pixel.
                under.insert(under.end(), {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], 255});
            }
        }
        liq_set_max_colors(attr.p, kBleedEntries);
        const size_t count = under.size() / 4;
        // Packs the colours into rows of 64, rounding the height up: 130 colours need (130 + 63) /
        // 64 = 3 rows, or 192 places, of which 62 are padding.
        const int underW = 64, underH = static_cast<int>((count + underW - 1) / underW);
        under.resize(static_cast<size_t>(underW) * underH * 4, 255);  // padded with white, never looked up
        std::vector<unsigned char> underIndices;
        std::vector<png_color> underColours;
        std::vector<png_byte> underAlphas;
        // No dithering: neighbours in this packed strip are not neighbours in the picture, so
        // spreading errors between them would only add noise.
        quantise(attr, under, underW, underH, 0.0f, file, underIndices, underColours, underAlphas);
        // The second palette goes behind the first, so its indices are shifted by the first one's
        // size: with 192 entries before it, entry 5 becomes 197.
        const size_t first = colours.size();
        colours.insert(colours.end(), underColours.begin(), underColours.end());
        alphas.insert(alphas.end(), underColours.size(), 0);
        // `k` counts the bled pixels in the same order in which `under` was filled. The marks must
        // not change between the two loops, or the colours would go to the wrong pixels.
        for (size_t i = 0, k = 0; i < bled.size(); ++i) {
            if (bled[i]) {
                indices[i] = static_cast<unsigned char>(first + underIndices[k++]);
            }
        }
    }
    // A PNG's transparency chunk covers the entries from 0 up to some length, and those after it
    // count as opaque. Alphas of 255, 128, 255 therefore need two values. With no translucent
    // entry the chunk is left out.
    int lastTranslucent = -1;
    for (size_t i = 0; i < alphas.size(); ++i) {
        if (alphas[i] != 255) {
            lastTranslucent = static_cast<int>(i);
        }
    }
    writePngRows(file, indices, h, static_cast<size_t>(w), 9, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (lastTranslucent >= 0) {
            png_set_tRNS(png, info, alphas.data(), lastTranslucent + 1, nullptr);
        }
    });
}

struct JpegErrorManager {
    // Has to stay the first member: libjpeg knows only this part, and jpegErrorExit casts its
    // address back to the whole struct.
    jpeg_error_mgr pub;
    char message[JMSG_LENGTH_MAX];
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. The message is formatted before
// the jump, and the setjmp branch of the reader or writer then cleans up and throws it.
void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

}  // namespace

Surface newSurface(int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // cairo never returns null but a surface in an error state, for instance for a negative size,
    // so the status has to be asked for.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                                 " surface");
    }
    return s;
}

Cairo newCairo(const Surface& s) {
    Cairo c(cairo_create(s.get()));
    // As with surfaces, a failure shows only in the status.
    if (cairo_status(c.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a cairo context");
    }
    return c;
}

void writePng(cairo_surface_t* s, const std::filesystem::path& file, bool quantise) {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba = straightRgba(s, w, h);
    std::vector<std::uint8_t> bled;
    // Runs for both kinds of PNG, but only the palette writer needs the marks: RGBA output carries
    // the colours under alpha 0 as they are.
    bleedColours(rgba, w, h, bled);
    if (quantise) {
        writePalettePng(file, rgba, bled, w, h);
    } else {
        writeRgbaPng(file, rgba, w, h);
    }
}

void writeJpeg(cairo_surface_t* s, const std::filesystem::path& file, int quality) {
    int w = 0, h = 0;
    const std::vector<unsigned char> rgba = straightRgba(s, w, h);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        const unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            // JPEG has no alpha, so the pixel is laid over white, with 127 added to round to
            // nearest. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127.
            rgb[i * 3 + c] = static_cast<unsigned char>((rgba[i * 4 + c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    File f = openFile(file, "wb");
    jpeg_compress_struct cinfo{};
    JpegErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    // Set after jpeg_std_error, which fills in every handler and would overwrite it.
    err.pub.error_exit = jpegErrorExit;
    // Reached a second time, with a non-zero value, when jpegErrorExit jumps. The file and the
    // pixels were created before this point, so the exception still releases them. Starting from a
    // zeroed `cinfo` lets the destroy call cope with an error during creation.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        throw std::runtime_error("jpeg: " + std::string(err.message));
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and resets the other parameters, so quality and
    // coding options have to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Computes Huffman tables for this image in an extra pass: a smaller file with the same
    // pixels.
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines moves next_scanline on, which both picks the row and ends the loop.
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * w * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Checked here because closing the file reports nothing, as in writePngRows.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        throw std::runtime_error("write error on " + file.string());
    }
}

namespace {

Surface readPng(const std::filesystem::path& file) {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    // A missing or broken file also yields a surface, one in an error state, so only the status
    // tells.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PNG does not decode: ") +
                                 cairo_status_to_string(cairo_surface_status(s.get())));
    }
    return s;
}

Surface readJpeg(const std::filesystem::path& file) {
    File f = openFile(file, "rb");
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegErrorExit;
    Surface s;  // declared before setjmp so the jump does not skip its destructor
    std::vector<unsigned char> row;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw std::runtime_error("JPEG does not decode: " + std::string(err.message));
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f.get());
    jpeg_read_header(&cinfo, TRUE);
    // Must stand between reading the header, which sets a default, and starting the decompression,
    // which acts on it.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is settled only by jpeg_start_decompress, so the surface cannot be made
    // earlier.
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    s.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    row.resize(static_cast<size_t>(w) * 3);
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            out[x] =
                0xff000000u | (uint32_t{row[x * 3]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3 + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // The pixels were written behind cairo's back, so it has to be told to drop anything it cached
    // about them.
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Only the name is lowered, so `suffix` must be given in lower case: "A.PNG" matches ".png", but
// nothing would match ".PNG".
bool hasSuffix(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (name.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The extension alone decides the decoder; the contents are not looked at first.
Surface readImage(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (hasSuffix(name, ".png")) {
        return readPng(file);
    }
    if (hasSuffix(name, ".jpg") || hasSuffix(name, ".jpeg")) {
        return readJpeg(file);
    }
    throw std::runtime_error("not an image file: " + name);
}

// ---- Noto emoji set ----

struct NotoIcons::Impl {
    struct Icon {
        std::string body;
        double left = 0, top = 0, width = 128, height = 128;
    };
    struct Alias {
        std::string parent;
        int rotate = 0;  // quarter turns
        bool hFlip = false, vFlip = false;
    };
    std::unordered_map<std::string, Icon> icons;
    std::unordered_map<std::string, Alias> aliases;

    // Follows aliases to the icon, composing their transforms; false when the name is unknown.
    bool resolve(const std::string& name, const Icon*& icon, Alias& transform) const {
        std::string current = name;
        // Looks up at most 16 names, so an icon behind up to 15 aliases is found, and a longer
        // chain counts as unknown just like a loop.
        for (int depth = 0; depth < 16; ++depth) {
            if (auto it = icons.find(current); it != icons.end()) {
                icon = &it->second;
                return true;
            }
            auto a = aliases.find(current);
            if (a == aliases.end()) {
                return false;
            }
            // Quarter turns add up modulo 4, so 3 and 2 make 1, and two flips of the same kind
            // cancel out. The caller must pass a fresh `transform`, since the chain is added to
            // what it holds.
            transform.rotate = (transform.rotate + a->second.rotate) % 4;
            transform.hFlip = transform.hFlip != a->second.hFlip;
            transform.vFlip = transform.vFlip != a->second.vFlip;
            current = a->second.parent;
        }
        return false;  // a loop of aliases
    }
};

const NotoIcons& NotoIcons::get(const std::filesystem::path& iconsJson) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, NotoIcons> cache;
    // Held through the parsing too, so threads asking for the same file at once read it a single
    // time.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(iconsJson); it != cache.end()) {
        return it->second;
    }
    std::ifstream in(iconsJson);
    if (!in) {
        throw std::runtime_error("cannot read " + iconsJson.string());
    }
    const nlohmann::json doc = nlohmann::json::parse(in);
    auto impl = std::make_shared<Impl>();
    const double defW = doc.value("width", 16.0), defH = doc.value("height", 16.0);
    for (const auto& [name, value] : doc.at("icons").items()) {
        Impl::Icon icon;
        icon.body = value.at("body").get<std::string>();
        // An icon's own value wins, then the document's, then the fixed fallback. The size works
        // the same way through defW and defH, so the 128 in Icon does not apply to icons loaded
        // here.
        icon.left = value.value("left", doc.value("left", 0.0));
        icon.top = value.value("top", doc.value("top", 0.0));
        icon.width = value.value("width", defW);
        icon.height = value.value("height", defH);
        impl->icons.emplace(name, std::move(icon));
    }
    if (doc.contains("aliases")) {
        for (const auto& [name, value] : doc.at("aliases").items()) {
            Impl::Alias alias;
            alias.parent = value.at("parent").get<std::string>();
            alias.rotate = value.value("rotate", 0) % 4;
            alias.hFlip = value.value("hFlip", false);
            alias.vFlip = value.value("vFlip", false);
            impl->aliases.emplace(name, std::move(alias));
        }
    }
    NotoIcons icons;
    icons.impl_ = std::move(impl);
    // A map's elements stay where they are when others are added, so the returned reference
    // remains valid. A failed load throws before this and leaves nothing cached, while a loaded
    // file is not read again in this run.
    return cache.emplace(iconsJson, std::move(icons)).first->second;
}

bool NotoIcons::has(const std::string& name) const {
    const Impl::Icon* icon = nullptr;
    Impl::Alias transform;
    return impl_->resolve(name, icon, transform);
}

std::string NotoIcons::svg(const std::string& name) const {
    const Impl::Icon* icon = nullptr;
    Impl::Alias t;
    if (!impl_->resolve(name, icon, t)) {
        throw std::runtime_error("no Noto icon named " + name);
    }
    // Copies, because a quarter turn changes the box while the cached icon must stay as it is.
    double l = icon->left, tp = icon->top, w = icon->width, h = icon->height;
    std::string body = icon->body;
    // Flips innermost, then the rotation about the box's centre.
    std::vector<std::string> transforms;
    if (t.hFlip || t.vFlip) {
        std::ostringstream s;
        // Mirrors about the middle of the box: x becomes w + 2l - x. With l = 0 and w = 128, 10
        // goes to 118 and the box covers the same area as before.
        s << "translate(" << (t.hFlip ? w + 2 * l : 0) << ' ' << (t.vFlip ? h + 2 * tp : 0) << ") scale("
          << (t.hFlip ? -1 : 1) << ' ' << (t.vFlip ? -1 : 1) << ')';
        transforms.push_back(s.str());
    }
    if (t.rotate != 0) {
        std::ostringstream s;
        const double cx = l + w / 2, cy = tp + h / 2;
        s << "rotate(" << t.rotate * 90 << ' ' << cx << ' ' << cy << ')';
        transforms.push_back(s.str());
        if (t.rotate % 2 == 1) {
            // A quarter turn about the centre swaps the box's sides around the same centre.
            std::swap(w, h);
            // A 128 by 64 box at (0, 0) has its centre at (64, 32). Turned, it is 64 by 128 and
            // starts at (32, -32).
            l = cx - w / 2;
            tp = cy - h / 2;
        }
    }
    // Each round wraps what is there already, so the flip, pushed first, ends up innermost and is
    // applied before the rotation.
    for (const std::string& tr : transforms) {
        body = "<g transform=\"" + tr + "\">" + body + "</g>";
    }
    std::ostringstream doc;
    doc << "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    // A body using the xlink prefix would not parse as XML without its namespace being declared.
    if (body.find("xlink:") != std::string::npos) {
        doc << " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    }
    doc << " viewBox=\"" << l << ' ' << tp << ' ' << w << ' ' << h << "\" width=\"" << w << "\" height=\""
        << h << "\">" << body << "</svg>";
    return doc.str();
}

void drawSvg(cairo_t* cr, const std::string& svgDocument, double x, double y, double w, double h) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgDocument.data()),
                                                   svgDocument.size(), &error);
    if (!handle) {
        // The message is copied out first, because g_error_free releases the text it points to.
        std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw std::runtime_error("SVG does not parse: " + message);
    }
    const RsvgRectangle viewport{x, y, w, h};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Released before the result is looked at, so the handle is freed whether or not the rendering
    // worked.
    g_object_unref(handle);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw std::runtime_error("SVG does not render: " + message);
    }
}

}  // namespace artgen
