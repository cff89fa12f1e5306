// The set carousel's background and its nine promo frames for our other apps.
#pragma once

#include <string>
#include <vector>

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::menus {

inline constexpr int kPromoW = 300, kPromoH = 150;

// One advertised app: the promo file, its name as shown, its glyphs and colour, and its store id.
// The look of one promo frame; the frames' files and the apps' store ids are the game's own lists
// (catalogue::files::promoImages, app::config::promoStoreIds), in the same order as promoApps().
struct PromoApp {
    std::string title;
    std::string icon;
    std::string icon2;  // a smaller second glyph, or empty
    unsigned colour;
};
const std::vector<PromoApp>& promoApps();

Surface drawCarouselBack(const Context& ctx);
Surface drawPromo(const Context& ctx, const PromoApp& app);
// The own pictures' card: a set card's frame around a window for the game's photo, titled "Your pictures".
Surface drawOwnPicturesCard(const Context& ctx);
// The mask that rounds an own picture's thumbnail: mid grey, its alpha a rounded rectangle.
Surface drawOwnThumbnailMask();

}  // namespace artgen::menus
