// The board of a family's own picture: the frame its photo is fitted into and, for 6, 9 and 12 pieces,
// every piece's mask, its part of the photo, its assembled place and its scattered place.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// The board's frame the photo is fitted into, screen units; the photo's size in pixels is w x h.
struct OwnFrame {
    int x, y, w, h;
};
OwnFrame ownFrame();

// One piece: its mask asset, its part of the photo (photo pixels = screen units less the frame's origin),
// its assembled top-left corner and its scattered one.
struct OwnPiece {
    std::string maskFile;
    int partX, partY, partW, partH;
    int x, y;
    int sX, sY;
};
// The pieces for 6, 9 or 12; nullptr for any other count.
const std::vector<OwnPiece>* ownPieceLayout(int count);

}  // namespace catalogue
