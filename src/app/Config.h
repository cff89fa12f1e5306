// Fixed configuration of the game: drawing area and the store identifiers behind its links.
#pragma once

#include <array>
#include <string_view>

namespace app::config {

// The drawing area, in the host's portrait terms: content 800 wide and 1280 high, turned to landscape,
// stretched on each axis to fill the screen, aligned left and bottom.
inline constexpr int contentWidth = 800;
inline constexpr int contentHeight = 1280;
inline constexpr int screenWidth = 1280;
inline constexpr int screenHeight = 800;

// The store-link button of the main menu, the info screen and the set carousel opens this app's page.
inline constexpr std::string_view relatedAppId = "org.kidsaw.picturepuzzle";
inline constexpr std::string_view storeDetailsUrl = "market://details?id=";
inline constexpr std::string_view storeSearchUrl = "market://search?q=";
// The info screen's "more games" link searches the store for this maker.
inline constexpr std::string_view makerSearchTerm = "Kidsaw";
// The apps advertised by the carousel's promo frames, in frame order (tryIt16, tryIt13, tryIt14, tryIt06,
// tryIt12, tryIt11, tryIt04, tryIt10, tryIt05).
inline constexpr std::array<std::string_view, 9> promoStoreIds = {
    "org.kidsaw.colouring", "org.kidsaw.memory",  "org.kidsaw.abc",
    "org.kidsaw.numbers",   "org.kidsaw.animals", "org.kidsaw.music",
    "org.kidsaw.shapes",    "org.kidsaw.dressup", "org.kidsaw.bedtime"};

}  // namespace app::config
