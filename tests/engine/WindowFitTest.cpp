// The window's fit to the desktop, the record of its last place and the choice of its renderer.
#include <gtest/gtest.h>

#include "engine/sdl/RendererChoice.h"
#include "engine/sdl/WindowFit.h"

using namespace engine;

namespace {

struct FitCase {
    const char* name;
    WindowRect usable;
    WindowBorders borders;
    WindowRect want;
};

// Each want is 16:10, no larger than 1280 x 800, and its frame (title bar included) inside the usable area.
const FitCase kFits[] = {
    // A laptop's screen with no window manager: the window's height is the screen's, less a 3 px rest.
    {"laptop 1366x768, no frame", {0, 0, 1366, 768}, {}, {71, 1, 1224, 765}},
    // The same with a top panel of 27 px and a 37 px title bar: the title bar lands below the panel.
    {"laptop 1366x768, panel and title bar", {0, 27, 1366, 741}, {37, 1, 1, 1}, {123, 65, 1120, 700}},
    {"full HD 1920x1080", {0, 0, 1920, 1080}, {30, 0, 0, 0}, {320, 155, 1280, 800}},
    {"1280x800 less a 48 px bottom panel", {0, 0, 1280, 752}, {30, 0, 0, 0}, {64, 31, 1152, 720}},
    {"800x600", {0, 0, 800, 600}, {}, {0, 50, 800, 500}},
    // A second display to the left of the first: its own coordinates.
    {"display at negative x", {-1024, 0, 1024, 768}, {}, {-1024, 64, 1024, 640}},
    // Too small for even the smallest window: that one, its title bar on the screen at the top left.
    {"tiny 300x180", {10, 20, 300, 180}, {24, 2, 2, 2}, {12, 44, 320, 200}},
};

TEST(WindowFit, IsTheLargest16By10FrameInsideTheUsableAreaCentred) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        const WindowRect got = fitWindow(c.usable, c.borders);
        EXPECT_EQ(got, c.want) << got.x << ',' << got.y << ' ' << got.w << 'x' << got.h;
        EXPECT_EQ(got.w * 5, got.h * 8);
    }
}

TEST(WindowRecord, ReadsBackWhatItWritesAndRefusesDamagedText) {
    const WindowRect r{-200, 35, 1000, 625};
    EXPECT_EQ(readWindowRecord(windowRecordText(r)), r);
    for (const char* damaged :
         {"", "window\n", "window 1 2 3\n", "window 1 2 3 4", "window 1 2 3 4 5\n", "window 1 2 3x 4\n",
          "window 1 2 0 400\n", "window 1 2 640 -400\n", "window 99999999999 2 640 400\n",
          "windows 1 2 640 400\n", " window 1 2 640 400\n", "window 1 2 640 400\n\n", "window +1 2 640 400\n",
          "\x01\xff\n"}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(readWindowRecord(damaged).has_value());
    }
}

TEST(WindowPlace, KeepsARememberedWindowOnlyWhereItsFrameIsOnAScreen) {
    const std::vector<WindowRect> screens{{0, 27, 1366, 741}, {1366, 0, 1920, 1080}};
    const WindowBorders frame{37, 1, 1, 1};
    const WindowRect fit = fitWindow(screens.front(), frame);
    struct Case {
        const char* name;
        std::optional<WindowRect> remembered;
        WindowRect want;
    } cases[] = {
        {"none", std::nullopt, fit},
        {"valid, larger than the fit", WindowRect{1400, 40, 1600, 1000}, {1400, 40, 1600, 1000}},
        {"valid on the first screen", WindowRect{1, 64, 800, 500}, {1, 64, 800, 500}},
        {"title bar under the top panel", WindowRect{100, 50, 800, 500}, fit},
        {"off every screen", WindowRect{5000, 5000, 800, 500}, fit},
        {"across two screens", WindowRect{1000, 100, 800, 500}, fit},
        {"smaller than the smallest window", WindowRect{100, 100, 100, 60}, fit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeWindow(screens, frame, c.remembered), c.want);
    }
    // No display reported at all: the fit of the logical drawing's own size.
    EXPECT_EQ(placeWindow({}, {}, std::nullopt), (WindowRect{0, 0, 1280, 800}));
}

TEST(RendererChoice, SoftwareOnlyForMesasRasterisersAndTheVariablesTwoWords) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Gallium 0.4 on SWRAST",
                                 "Mesa DRI Software Rasterizer"}) {
        EXPECT_TRUE(softwareRasteriser(software)) << software;
    }
    for (const char* gpu :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
          "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""}) {
        EXPECT_FALSE(softwareRasteriser(gpu)) << gpu;
    }
    EXPECT_EQ(rendererWish(nullptr), RendererWish::Auto);
    EXPECT_EQ(rendererWish(""), RendererWish::Auto);
    EXPECT_EQ(rendererWish("software"), RendererWish::Software);
    EXPECT_EQ(rendererWish("gpu"), RendererWish::Gpu);
    EXPECT_EQ(rendererWish("GPU"), std::nullopt);
    EXPECT_EQ(rendererWish("opengl"), std::nullopt);
}

}  // namespace
