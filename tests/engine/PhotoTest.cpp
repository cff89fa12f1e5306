// Photos from outside the assets: pieces cut through a mask on real pixels, photos brought in turned
// upright and fitted, and what is refused before it reaches a decoder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

#include "RigFixture.h"
#include "engine/desktop/PhotoCodec.h"

using namespace engine;

namespace {

struct Colour {
    int r, g, b;
};
constexpr Colour kRed{200, 40, 40}, kGreen{40, 180, 60}, kBlue{30, 60, 200}, kWhite{250, 250, 250};

Rgba filled(int w, int h, const std::function<Colour(int, int)>& at, int alpha = 255) {
    Rgba p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = at(x, y);
            std::uint8_t* d = p.at(x, y);
            d[0] = static_cast<std::uint8_t>(c.r), d[1] = static_cast<std::uint8_t>(c.g);
            d[2] = static_cast<std::uint8_t>(c.b), d[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return p;
}

void writePng(const Rgba& p, const std::filesystem::path& file) {
    std::vector<std::uint8_t> px = p.px;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), p.w, p.h, 32, p.w * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

std::string bytesOf(const std::vector<unsigned char>& v) {
    return {v.begin(), v.end()};
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

::testing::AssertionResult near(std::uint32_t argb, Colour c, int tolerance = 0) {
    const int r = static_cast<int>(argb >> 16 & 255), g = static_cast<int>(argb >> 8 & 255),
              b = static_cast<int>(argb & 255);
    if (std::abs(r - c.r) <= tolerance && std::abs(g - c.g) <= tolerance && std::abs(b - c.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << r << "," << g << "," << b << " for " << c.r << "," << c.g << "," << c.b;
}

std::uint32_t argbAt(const Rgba& p, int x, int y) {
    const std::uint8_t* s = p.at(x, y);
    return std::uint32_t{s[3]} << 24 | std::uint32_t{s[0]} << 16 | std::uint32_t{s[1]} << 8 | s[2];
}

// A rig over an assets folder of its own holding one mask: 60 x 60, a disc of radius 10 in its middle,
// mid grey inside but for a dark rim (its outer two pixels) and one light pixel at (32, 30).
class MaskedPhotoTest : public ::testing::Test {
  protected:
    MaskedPhotoTest() : dir(enginetest::freshDir("photo")) {
        std::filesystem::create_directories(dir / "assets");
        Rgba mask(60, 60);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const double d = std::hypot(x + 0.5 - 30, y + 0.5 - 30);
                if (d > 10)
                    continue;
                const std::uint8_t light = x == 32 && y == 30 ? 255 : d > 8 ? 0 : 128;
                std::uint8_t* m = mask.at(x, y);
                m[0] = m[1] = m[2] = light;
                m[3] = 255;
            }
        }
        writePng(mask, dir / "assets" / "disc.png");
        // The photo: red on its left half, blue on its right, 80 x 60.
        writePng(filled(80, 60, [](int x, int) { return x < 40 ? kRed : kBlue; }), dir / "photo.png");
        rig = std::make_unique<headless::Rig>(dir / "assets", dir / "docs", 1);
    }
    std::shared_ptr<Image> piece(PixelRect part, const std::string& mask = "disc.png",
                                 const std::string& photo = "photo.png") {
        auto img = rig->engine().newMaskedPhoto(dir / photo, mask, part);
        img->x = 200, img->y = 100;
        rig->engine().root().insert(img);
        return img;
    }
    std::filesystem::path dir;
    std::unique_ptr<headless::Rig> rig;
};

TEST_F(MaskedPhotoTest, ThePhotoShowsThroughTheMaskUnderItsLight) {
    // The part straddles the photo's halves: the disc's left half over red, its right over blue.
    auto img = piece({10, 0, 60, 60});
    EXPECT_EQ(img->width(), 60);
    EXPECT_EQ(img->height(), 60);
    EXPECT_EQ(img->file(), "disc.png");
    rig->render();
    const int x0 = 200, y0 = 100;
    EXPECT_TRUE(near(rig->pixel(x0 + 25, y0 + 30), kRed));             // photo x 35: red, mid grey light
    EXPECT_TRUE(near(rig->pixel(x0 + 34, y0 + 30), kBlue));            // photo x 44: blue
    EXPECT_TRUE(near(rig->pixel(x0 + 30, y0 + 20), {0, 0, 0}));        // the dark rim
    EXPECT_TRUE(near(rig->pixel(x0 + 32, y0 + 30), {255, 255, 255}));  // the light pixel
    EXPECT_TRUE(near(rig->pixel(x0 + 5, y0 + 5), {0, 0, 0}));          // outside: the black screen
    EXPECT_TRUE(near(rig->pixel(x0 + 55, y0 + 30), {0, 0, 0}));
}

TEST_F(MaskedPhotoTest, APieceTakesATouchOnlyByItsShape) {
    auto below = rig->engine().newImageRect("disc.png", 1280, 800);
    std::string took;
    below->addTouchListener("below", [&](TouchEvent&) { return took = "below", true; });
    rig->engine().root().insert(below);
    auto img = piece({10, 0, 60, 60});
    img->addTouchListener("piece", [&](TouchEvent&) { return took = "piece", true; });
    for (const auto& [x, y, who] :
         {std::tuple{230, 130, "piece"}, std::tuple{203, 103, "below"}, std::tuple{257, 157, "below"}}) {
        took.clear();
        rig->engine().injectTouch(TouchPhase::Began, x, y);
        rig->engine().injectTouch(TouchPhase::Ended, x, y);
        EXPECT_EQ(took, who) << x << "," << y;
    }
}

TEST_F(MaskedPhotoTest, ABrokenPhotoOrMaskDrawsNothingAndSaysWhichInOneLine) {
    std::ofstream(dir / "garbage.png") << "not a picture at all";
    const struct {
        std::string photo, mask, named;
    } cases[] = {
        {"missing.png", "disc.png", "missing.png"},
        {"garbage.png", "disc.png", "garbage.png"},
        {"photo.png", "nomask.png", "nomask.png"},
    };
    for (const auto& c : cases) {
        const std::size_t before = rig->platform().logLines().size();
        auto img = piece({0, 0, 60, 60}, c.mask, c.photo);
        EXPECT_EQ(img->width(), 0) << c.photo << " " << c.mask;
        ASSERT_EQ(rig->platform().logLines().size(), before + 1) << c.photo << " " << c.mask;
        EXPECT_NE(rig->platform().logLines().back().find(c.named), std::string::npos)
            << rig->platform().logLines().back();
    }
}

TEST_F(MaskedPhotoTest, AnImageFromADocumentsFileHasItsSizeAndItsName) {
    auto img = rig->engine().newImageFromFile(dir / "photo.png");
    EXPECT_EQ(img->width(), 80);
    EXPECT_EQ(img->height(), 60);
    EXPECT_EQ(img->file(), "photo.png");
    const std::size_t before = rig->platform().logLines().size();
    EXPECT_EQ(rig->engine().newImageFromFile(dir / "gone.jpg")->width(), 0);
    EXPECT_EQ(rig->platform().logLines().size(), before + 1);
}

TEST(MaskPhoto, APartOutsideThePhotoIsTransparentAndAPartOfAnotherSizeIsScaled) {
    const Rgba photo = filled(10, 10, [](int x, int) { return x < 5 ? kRed : kBlue; });
    const Rgba mask = filled(4, 4, [](int, int) { return Colour{128, 128, 128}; });
    // Half of the part lies left of the photo.
    const Rgba out = maskPhoto(photo, mask, {-4, 0, 8, 8});
    EXPECT_EQ(out.at(0, 0)[3], 0);
    EXPECT_EQ(out.at(1, 0)[3], 0);
    EXPECT_TRUE(near(argbAt(out, 2, 0), kRed));
    EXPECT_TRUE(near(argbAt(out, 3, 3), kRed));
    // A part twice the mask's size: the mask's pixel 3 shows the photo's pixel 6.
    EXPECT_TRUE(near(argbAt(maskPhoto(photo, mask, {0, 0, 8, 8}), 3, 0), kBlue));
}

// --- Bringing a photo in ---

// A JPEG of `p` with an Exif block stating `orientation` in the byte order `order` ("II" or "MM").
std::string withExif(const Rgba& p, int orientation, const std::string& order) {
    const std::string jpeg = bytesOf(encodeJpeg(p, 95));
    const bool little = order == "II";
    auto u16 = [&](int v) {
        return little ? std::string{char(v & 255), char(v >> 8 & 255)}
                      : std::string{char(v >> 8 & 255), char(v & 255)};
    };
    auto u32 = [&](int v) {
        return little ? u16(v & 0xffff) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xffff);
    };
    // TIFF header, one directory of two entries (a width tag first, then the orientation), no next one.
    std::string tiff = order + u16(42) + u32(8) + u16(2);
    tiff += u16(0x0100) + u16(3) + u32(1) + u16(p.w) + u16(0);
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    tiff += u32(0);
    const std::string data = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = data.size() + 2;
    const std::string app1 = std::string("\xff\xe1", 2) + char(length >> 8) + char(length & 255) + data;
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

Rgba decoded(const PhotoResult& jpeg) {
    std::string error;
    auto p = decodeRgba(bytesOf(*jpeg), error);
    EXPECT_TRUE(p) << error;
    return p ? *p : Rgba();
}

TEST(PreparePhoto, EveryExifOrientationComesOutUpright) {
    // Stored 32 x 16: red, green over blue, white. Each row: what the upright picture shows at its top
    // left, top right, bottom left and bottom right.
    const Rgba stored = filled(
        32, 16, [](int x, int y) { return y < 8 ? (x < 16 ? kRed : kGreen) : (x < 16 ? kBlue : kWhite); });
    const struct {
        int orientation;
        std::string order;
        Colour tl, tr, bl, br;
    } cases[] = {
        {1, "II", kRed, kGreen, kBlue, kWhite}, {2, "II", kGreen, kRed, kWhite, kBlue},
        {3, "MM", kWhite, kBlue, kGreen, kRed}, {4, "II", kBlue, kWhite, kRed, kGreen},
        {5, "MM", kRed, kBlue, kGreen, kWhite}, {6, "II", kBlue, kRed, kWhite, kGreen},
        {6, "MM", kBlue, kRed, kWhite, kGreen}, {7, "II", kWhite, kGreen, kBlue, kRed},
        {8, "MM", kGreen, kWhite, kRed, kBlue}, {9, "II", kRed, kGreen, kBlue, kWhite},
    };
    for (const auto& c : cases) {
        const std::string bytes = withExif(stored, c.orientation, c.order);
        EXPECT_EQ(exifOrientation(bytes), c.orientation > 8 ? 1 : c.orientation);
        const bool sideways = c.orientation >= 5 && c.orientation <= 8;
        const int w = sideways ? 16 : 32, h = sideways ? 32 : 16;
        std::string error;
        const PhotoResult jpeg = prepareJpeg(bytes, w, h, error);
        ASSERT_TRUE(jpeg) << error;
        const Rgba up = decoded(jpeg);
        ASSERT_EQ(up.w, w);
        ASSERT_EQ(up.h, h);
        const int qx = w / 4, qy = h / 4;
        EXPECT_TRUE(near(argbAt(up, qx, qy), c.tl, 24)) << c.orientation << c.order << " top left";
        EXPECT_TRUE(near(argbAt(up, w - qx, qy), c.tr, 24)) << c.orientation << c.order << " top right";
        EXPECT_TRUE(near(argbAt(up, qx, h - qy), c.bl, 24)) << c.orientation << c.order << " bottom left";
        EXPECT_TRUE(near(argbAt(up, w - qx, h - qy), c.br, 24))
            << c.orientation << c.order << " bottom right";
    }
}

TEST(PreparePhoto, APanoramaIsCroppedToItsMiddleAndAPngsTransparencyLaidOnWhite) {
    const std::filesystem::path dir = enginetest::freshDir("panorama");
    std::filesystem::create_directories(dir);
    // 400 x 100 in thirds: the 4:3 middle of it is all green.
    writePng(filled(400, 100, [](int x, int) { return x < 133   ? kRed
                                                      : x < 267 ? kGreen
                                                                : kBlue; }),
             dir / "wide.png");
    std::string error;
    const PhotoResult wide = prepareJpeg(fileBytes(dir / "wide.png"), 40, 30, error);
    ASSERT_TRUE(wide) << error;
    const Rgba out = decoded(wide);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{39, 29}, std::pair{20, 15}})
        EXPECT_TRUE(near(argbAt(out, x, y), kGreen, 24)) << x << "," << y;
    writePng(filled(
                 8, 8, [](int, int) { return kRed; }, 0),
             dir / "clear.png");
    const PhotoResult clear = prepareJpeg(fileBytes(dir / "clear.png"), 8, 8, error);
    ASSERT_TRUE(clear) << error;
    EXPECT_TRUE(near(argbAt(decoded(clear), 4, 4), {255, 255, 255}, 3));
}

// A CMYK JPEG as print software writes it: Adobe's marker, the inks stored inverted.
std::string cmykJpeg(int w, int h, std::array<unsigned char, 4> inverted) {
    jpeg_compress_struct c{};
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < w; ++x)
        row.insert(row.end(), inverted.begin(), inverted.end());
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string out(reinterpret_cast<const char*>(mem), size);
    std::free(mem);
    return out;
}

TEST(PreparePhoto, ACmykJpegKeepsItsColours) {
    // Red: no cyan, full magenta and yellow, no black; stored inverted.
    std::string error;
    const PhotoResult jpeg = prepareJpeg(cmykJpeg(16, 16, {255, 0, 0, 255}), 8, 8, error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_TRUE(near(argbAt(decoded(jpeg), 4, 4), {255, 0, 0}, 12));
}

TEST(PreparePhoto, WhatIsNoPictureOrTooLargeIsRefusedWithALine) {
    const std::string whole = bytesOf(encodeJpeg(filled(16, 16, [](int, int) { return kRed; }), 90));
    // A PNG whose header states 10000 x 10000 pixels (100 million) and nothing to decode.
    std::string bomb = fileBytes(std::string(KIDSAW_TEST_DATA) + "/engine/red.png");
    bomb.replace(16, 8, std::string("\x00\x00\x27\x10\x00\x00\x27\x10", 8));
    const struct {
        std::string what, bytes, says;
    } cases[] = {
        {"garbage", "these are not the bytes of a picture", "not a JPEG or PNG"},
        {"nothing", "", "not a JPEG or PNG"},
        {"a header bomb", bomb, "too large"},
        {"a truncated JPEG", whole.substr(0, whole.size() / 2), "cut short"},
        {"a JPEG's start only", whole.substr(0, 3), "cut short"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(prepareJpeg(c.bytes, 40, 30, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(PreparePhoto, TheDesktopAnswersAtOnce) {
    headless::HeadlessPlatform host("", "", 1);
    std::optional<std::string> said;
    host.preparePhoto({'n', 'o'}, 40, 30, [&](PhotoResult jpeg, std::string error) {
        EXPECT_FALSE(jpeg);
        said = error;
    });
    ASSERT_TRUE(said);
    EXPECT_FALSE(said->empty());
}

TEST(ExifOrientation, ABlockThatRunsPastItsSegmentIsUpright) {
    const Rgba p = filled(8, 8, [](int, int) { return kRed; });
    const std::string bytes = withExif(p, 6, "II");
    ASSERT_EQ(exifOrientation(bytes), 6);
    // The TIFF block starts at 12 (start of image, marker, length, "Exif\0\0"); its directory's offset
    // at 16. Pointed past the block:
    std::string far = bytes;
    far[17] = '\x7f';
    EXPECT_EQ(exifOrientation(far), 1);
    // The segment's length (at 4) cut by the orientation's entry and what follows it: the entry's bytes
    // are there in the file, but not in the segment.
    std::string cut = bytes;
    cut[5] = static_cast<char>(static_cast<unsigned char>(cut[5]) - 16);
    EXPECT_EQ(exifOrientation(cut), 1);
}

}  // namespace
