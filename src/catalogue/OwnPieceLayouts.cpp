// STAND-IN, to be replaced by the generator's table: plain grid cuts of the frame, scattered in two
// columns beside it.
#include "catalogue/OwnPieceLayouts.h"

#include <array>

namespace catalogue {

namespace {

constexpr OwnFrame kFrame{340, 100, 600, 450};

std::vector<OwnPiece> grid(int count, int columns, int rows) {
    std::vector<OwnPiece> out;
    const int w = kFrame.w / columns, h = kFrame.h / rows;
    for (int i = 0; i < count; ++i) {
        const int cx = i % columns, cy = i / columns;
        const bool left = i % 2 == 0;
        const int slot = i / 2;
        out.push_back({"ownMask" + std::to_string(count) + "_" + std::to_string(i + 1) + ".png", cx * w,
                       cy * h, w, h, kFrame.x + cx * w, kFrame.y + cy * h,
                       left ? 40 + (slot % 2) * 60 : 1240 - w - (slot % 2) * 60, 60 + (slot * 97) % 560});
    }
    return out;
}

}  // namespace

OwnFrame ownFrame() {
    return kFrame;
}

const std::vector<OwnPiece>* ownPieceLayout(int count) {
    static const std::array<std::vector<OwnPiece>, 3> layouts = {grid(6, 3, 2), grid(9, 3, 3),
                                                                 grid(12, 4, 3)};
    switch (count) {
        case 6:
            return &layouts[0];
        case 9:
            return &layouts[1];
        case 12:
            return &layouts[2];
        default:
            return nullptr;
    }
}

}  // namespace catalogue
