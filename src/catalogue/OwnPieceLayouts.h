// The family's own pictures: the frame on the board a photo is fitted into, and for 6, 9 and 12 pieces
// every piece's mask, its part of the photo and its places, from the generated table.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// The board's frame the photo is fitted into, in screen units; the photo's size in pixels is w x h.
struct OwnFrame {
    int x, y, w, h;
};
OwnFrame ownFrame();

// One piece: its mask file in the assets (its alpha the piece's shape, its colour the piece's light), its
// part of the photo (photo pixels, which are screen units less the frame's corner), the top-left corner
// of its image on the screen when assembled (the frame's corner plus the part's) and when scattered.
struct OwnPiece {
    std::string maskFile;
    int partX, partY, partW, partH;
    int x, y;
    int sX, sY;
};

// The piece counts a photo may be cut into; the first is the default.
inline constexpr int kOwnPieceCounts[] = {6, 9, 12};

// The pieces for 6, 9 or 12, piece 1 first (alive for the whole run); nullptr for any other count.
const std::vector<OwnPiece>* ownPieceLayout(int count);

// The mask file of piece i (from 1) of a photo cut into `count` pieces: ownMask<count>_<i>.png.
std::string ownMaskFile(int count, int i);

}  // namespace catalogue
