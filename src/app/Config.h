// Fixed configuration of the game: the store identifiers behind its links. (The drawing area is the
// engine's: engine::kScreenWidth x engine::kScreenHeight.)
#pragma once

#include <array>
#include <string_view>

namespace app::config {

// The store-link button of the main menu, the info screen and the set carousel opens this app's page.
inline constexpr std::string_view relatedAppId = "com.kidsaw.picturepuzzle";
inline constexpr std::string_view storeDetailsUrl = "market://details?id=";
inline constexpr std::string_view storeSearchUrl = "market://search?q=";
// The info screen's "more games" link searches the store for this maker.
inline constexpr std::string_view makerSearchTerm = "Kidsaw";
// The apps advertised by the carousel's promo frames, in frame order: tryIt16 colouring, tryIt13 memory
// match, tryIt14 ABC train, tryIt06 counting, tryIt12 animal sounds, tryIt11 little piano, tryIt04 shape
// sorter, tryIt10 dress-up bear, tryIt05 ocean friends.
inline constexpr std::array<std::string_view, 9> promoStoreIds = {
    "com.kidsaw.colourfun",   "com.kidsaw.memorymatch",  "com.kidsaw.abctrain",
    "com.kidsaw.count123",    "com.kidsaw.animalsounds", "com.kidsaw.littlepiano",
    "com.kidsaw.shapesorter", "com.kidsaw.dressupbear",  "com.kidsaw.oceanfriends"};

}  // namespace app::config
