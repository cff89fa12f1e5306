// The own pictures' table, compiled in from the generated row file.
#include "catalogue/OwnPieceLayouts.h"

#include <map>

namespace catalogue {

namespace {
struct Row {
    int count, i, partX, partY, partW, partH, sX, sY;
};
// The row file's two macros: the frame, and one piece of one count.
#define OWN_FRAME(x, y, w, h) constexpr OwnFrame kFrame{x, y, w, h};
#define OWN_PIECE(count, i, partX, partY, partW, partH, sX, sY) \
    Row{count, i, partX, partY, partW, partH, sX, sY},
#define OWN_ROWS_BEGIN const std::vector<Row> kRows = {
#define OWN_ROWS_END \
    }                \
    ;
#include "catalogue/ownPieceLayouts.inc"
#undef OWN_ROWS_END
#undef OWN_ROWS_BEGIN
#undef OWN_PIECE
#undef OWN_FRAME
}  // namespace

OwnFrame ownFrame() {
    return kFrame;
}

std::string ownMaskFile(int count, int i) {
    return "ownMask" + std::to_string(count) + "_" + std::to_string(i) + ".png";
}

const std::vector<OwnPiece>* ownPieceLayout(int count) {
    static const std::map<int, std::vector<OwnPiece>> layouts = [] {
        std::map<int, std::vector<OwnPiece>> out;
        for (const Row& r : kRows)
            out[r.count].push_back(OwnPiece{ownMaskFile(r.count, r.i), r.partX, r.partY, r.partW, r.partH,
                                            kFrame.x + r.partX, kFrame.y + r.partY, r.sX, r.sY});
        return out;
    }();
    const auto it = layouts.find(count);
    return it == layouts.end() ? nullptr : &it->second;
}

}  // namespace catalogue
