// Where the window opens: the largest 16:10 window that fits the desktop's usable area with its frame, or
// the place and size remembered from the last run when they still fit; and that record's text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A rectangle in the desktop's coordinates (screen pixels); for a window, its drawing area without the frame.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

// The frame the window manager draws around the window: the title bar is usually `top`.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowBorders&) const = default;
};

// The window opens no larger than the logical drawing (1280 x 800) and no smaller than a quarter of its
// width; between the two, a multiple of 8 x 5 keeps it exactly 16:10.
inline constexpr int kLargestFitWidth = 1280, kLargestFitHeight = 800;
inline constexpr int kSmallestWindowWidth = 320, kSmallestWindowHeight = 200;

// The largest 16:10 window whose frame fits `usable`, centred there. Where not even the smallest window
// fits, the smallest one at the usable area's top left corner, its title bar on the screen.
WindowRect fitWindow(const WindowRect& usable, const WindowBorders& borders);

// The remembered window when it is at least the smallest size and its frame lies wholly in one of the
// displays' usable areas; otherwise (none, or off every screen) the fit on the first display.
WindowRect placeWindow(const std::vector<WindowRect>& usableAreas, const WindowBorders& borders,
                       const std::optional<WindowRect>& remembered);

// The record's text: "window X Y W H" and a line feed.
std::string windowRecordText(const WindowRect& r);
// The record read back; nothing for text that is not exactly one such line with a positive size.
std::optional<WindowRect> readWindowRecord(std::string_view text);

}  // namespace engine
