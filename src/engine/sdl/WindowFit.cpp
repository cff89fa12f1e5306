// The window's fit to the desktop and the record of its last place.
#include "engine/sdl/WindowFit.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

// Chooses a window's rectangle and turns it to and from one line of text. placeWindow keeps a
// remembered rectangle that passes its checks and otherwise falls back on fitWindow. The writer
// and the reader share this word and the field order, so both must change together; the reader
// checks only form and positive size and leaves the fit to placeWindow.
constexpr std::string_view kRecordWord = "window";

// True when the window's frame lies wholly in `area`.
// In 64 bits, so no record's numbers overflow the sums.
bool frameInside(const WindowRect& r, const WindowBorders& b, const WindowRect& area) {
    using Wide = long long;
    return Wide{r.x} - b.left >= area.x && Wide{r.y} - b.top >= area.y &&
           Wide{r.x} + r.w + b.right <= Wide{area.x} + area.w &&
           Wide{r.y} + r.h + b.bottom <= Wide{area.y} + area.h;
}

// Reads one whole number from the front of `text`, after the spaces before it.
bool takeNumber(std::string_view& text, int& out) {
    const std::size_t start = text.find_first_not_of(' ');
    // At least one space must come first, so "window12" fails; from_chars would not skip spaces
    // itself.
    if (start == std::string_view::npos || start == 0)
        return false;
    text.remove_prefix(start);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Also refuses a number too large for an int.
    if (ec != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

WindowRect fitWindow(const WindowRect& usable, const WindowBorders& borders) {
    const int roomW = usable.w - borders.left - borders.right;
    const int roomH = usable.h - borders.top - borders.bottom;
    // The window is `steps` times 8 x 5.
    const int steps =
        std::clamp(std::min(roomW / 8, roomH / 5), kSmallestWindowWidth / 8, kLargestFitWidth / 8);
    const int w = steps * 8, h = steps * 5;
    return {usable.x + borders.left + std::max(0, (roomW - w) / 2),
            usable.y + borders.top + std::max(0, (roomH - h) / 2), w, h};
}

WindowRect placeWindow(const std::vector<WindowRect>& usableAreas, const WindowBorders& borders,
                       const std::optional<WindowRect>& remembered) {
    // One area must hold the whole frame, so a window spanning two displays is fitted anew.
    if (remembered && remembered->w >= kSmallestWindowWidth && remembered->h >= kSmallestWindowHeight &&
        std::any_of(usableAreas.begin(), usableAreas.end(),
                    [&](const WindowRect& area) { return frameInside(*remembered, borders, area); }))
        return *remembered;
    return fitWindow(
        usableAreas.empty() ? WindowRect{0, 0, kLargestFitWidth, kLargestFitHeight} : usableAreas.front(),
        borders);
}

std::string windowRecordText(const WindowRect& r) {
    return std::string(kRecordWord) + ' ' + std::to_string(r.x) + ' ' + std::to_string(r.y) + ' ' +
           std::to_string(r.w) + ' ' + std::to_string(r.h) + '\n';
}

std::optional<WindowRect> readWindowRecord(std::string_view text) {
    if (!text.starts_with(kRecordWord) || !text.ends_with('\n'))
        return std::nullopt;
    text.remove_prefix(kRecordWord.size());
    text.remove_suffix(1);
    WindowRect r;
    for (int* field : {&r.x, &r.y, &r.w, &r.h}) {
        if (!takeNumber(text, *field))
            return std::nullopt;
    }
    // Leftover text, such as a fifth number or a trailing space, voids the record.
    if (!text.empty() || r.w <= 0 || r.h <= 0)
        return std::nullopt;
    return r;
}

}  // namespace engine
