// Flattening the display tree into draw items, in drawing order, with the opacity of every ancestor.
#include "engine/DrawList.h"

#include <algorithm>

namespace engine {

namespace {

// Walks the tree depth first, children in group order, and adds an item for each object that has
// something to draw, so later items lie over earlier ones. Opacity is multiplied on the way down,
// and a hidden or fully transparent object ends its whole branch.
void collect(const DisplayObject& o, double parentAlpha, DrawList& out) {
    if (!o.visible)
        return;
    const double alpha = parentAlpha * std::clamp(o.alpha, 0.0, 1.0);
    if (alpha <= 0)
        return;
    if (o.kind() == ObjectKind::Group) {
        for (const auto& c : static_cast<const Group&>(o).children())
            collect(*c, alpha, out);
        return;
    }
    DrawItem item;
    item.w = o.width();
    item.h = o.height();
    item.ox = o.originX();
    item.oy = o.originY();
    switch (o.kind()) {
        case ObjectKind::Image:
            item.texture = static_cast<const Image&>(o).texture();
            break;
        case ObjectKind::Text: {
            const auto& t = static_cast<const Text&>(o);
            item.texture = t.texture();
            item.tint = t.color;
            break;
        }
        case ObjectKind::Anim:
            // Each frame at its natural size, placed by the object's reference point.
            item.texture = static_cast<const Animation&>(o).texture();
            // The frame's own size replaces the object's, so the centred origin has to be worked
            // out again from it: a 40 by 20 frame starts at (-20, -10).
            if (item.texture) {
                item.w = item.texture->w;
                item.h = item.texture->h;
                if (o.ref() == RefPoint::Center)
                    item.ox = -item.w / 2, item.oy = -item.h / 2;
            }
            break;
        case ObjectKind::Group:
            break;
    }
    if (!item.texture || item.w <= 0 || item.h <= 0)
        return;
    // Computed last, as it climbs the parent chain and is wasted on skipped objects.
    item.place = worldTransform(o);
    item.alpha = alpha;
    out.push_back(std::move(item));
}

}  // namespace

void collectDrawList(const DisplayObject& root, DrawList& out) {
    out.clear();
    collect(root, 1.0, out);
}

}  // namespace engine
