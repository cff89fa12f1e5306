// The piece layout table, compiled in from the two generated row files, and its lookups.
#include "catalogue/PieceLayouts.h"

#include "catalogue/PictureTable.h"

namespace catalogue {

std::span<const LayoutEntry> allLayouts() {
    // The row files' two macros: a point, and a row whose two point lists are blank-separated P(x, y).
#define P(x, y) Point{x, y},
#define LAYOUT(set, name, count, assembled, scattered) \
    LayoutEntry{set, LayoutRecord{name, count, {assembled}, {scattered}}},
    static const std::vector<LayoutEntry> rows = {
#include "catalogue/pieceLayouts1to7.inc"
#include "catalogue/pieceLayouts8to11.inc"
    };
#undef LAYOUT
#undef P
    return rows;
}

const LayoutRecord* lookupLayout(int set, std::string_view name) {
    for (const LayoutEntry& entry : allLayouts()) {
        if (entry.set == set && entry.record.name == name) {
            return &entry.record;
        }
    }
    return nullptr;
}

int pieceCount(int set, std::string_view name) {
    for (const PictureRow& row : pictureRowsOfSet(set)) {
        if (row.name == name) {
            return row.pieces;
        }
    }
    return 0;
}

}  // namespace catalogue
