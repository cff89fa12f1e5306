// A photo cut through the generated masks and laid at the pieces' assembled places gives the photo back:
// every pixel of the frame covered, and away from the cut's lines the photo's own colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "catalogue/OwnPieceLayouts.h"
#include "engine/headless/Rig.h"

namespace {

namespace fs = std::filesystem;

class PhotoPieces : public testing::TestWithParam<int> {};

TEST_P(PhotoPieces, ThePiecesAssembledGiveThePhotoBack) {
    const fs::path dir = fs::temp_directory_path() / "kidsaw-photo-pieces" / std::to_string(GetParam());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const catalogue::OwnFrame f = catalogue::ownFrame();
    // The photo: red across, green down, blue fixed, so every pixel of it differs from its neighbours
    // and none is the black of the screen.
    auto colour = [&](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 255 / (f.w - 1)), static_cast<Uint8>(y * 255 / (f.h - 1)),
                         160, 255};
    };
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(photo, nullptr);
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            const SDL_Color c = colour(x, y);
            static_cast<Uint32*>(photo->pixels)[y * photo->pitch / 4 + x] =
                SDL_MapRGBA(photo->format, c.r, c.g, c.b, c.a);
        }
    }
    ASSERT_EQ(IMG_SavePNG(photo, (dir / "photo.png").c_str()), 0);
    SDL_FreeSurface(photo);

    engine::headless::Rig rig(KIDSAW_TEST_ASSETS, dir / "docs", 1);
    const auto* layout = catalogue::ownPieceLayout(GetParam());
    ASSERT_NE(layout, nullptr);
    for (const catalogue::OwnPiece& p : *layout) {
        auto img =
            rig.engine().newMaskedPhoto(dir / "photo.png", p.maskFile, {p.partX, p.partY, p.partW, p.partH});
        ASSERT_EQ(img->width(), p.partW) << p.maskFile;
        ASSERT_EQ(img->height(), p.partH) << p.maskFile;
        img->x = p.x;
        img->y = p.y;
        rig.engine().root().insert(img);
    }
    rig.render();
    int gaps = 0, same = 0;
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            const std::uint32_t got = rig.pixel(f.x + x, f.y + y);
            if ((got & 0xffffff) == 0) {
                ++gaps;
                continue;
            }
            const SDL_Color c = colour(x, y);
            same += std::abs(int(got >> 16 & 255) - c.r) <= 1 && std::abs(int(got >> 8 & 255) - c.g) <= 1 &&
                    std::abs(int(got & 255) - c.b) <= 1;
        }
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_GT(same, f.w * f.h * 9 / 10) << "the photo's own colours but on the cut's lines";
    // Outside the frame nothing is drawn.
    EXPECT_EQ(rig.pixel(f.x - 1, f.y + 10) & 0xffffff, 0u);
    EXPECT_EQ(rig.pixel(f.x + 10, f.y + f.h) & 0xffffff, 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, PhotoPieces, testing::Values(6, 9, 12));

}  // namespace
