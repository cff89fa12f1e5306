// Piece layouts of sets 1 to 7 (sourDB), and the lookups shared by both layout modules.
#include "catalogue/PieceLayouts.h"

#include "catalogue/LayoutRows.h"
#include "catalogue/PictureTable.h"

namespace catalogue {

namespace detail {

std::span<const LayoutRow> layoutRows1to7() {
#define P KIDSAW_LAYOUT_P
#define LAYOUT KIDSAW_LAYOUT_ROW
    static const std::vector<LayoutRow> rows = {
#include "catalogue/pieceLayouts1to7.inc"
    };
#undef LAYOUT
#undef P
    return rows;
}

// A row as a record of its own, with its own copies of both point lists.
LayoutRecord recordOf(const LayoutRow& row) {
    return {std::string(row.name), row.count, row.assembled, row.scattered};
}

std::vector<LayoutRecord> findLayout(std::span<const LayoutRow> rows, int set, std::string_view name) {
    for (const LayoutRow& row : rows) {
        if (row.set == set && row.name == name) {
            return {recordOf(row)};
        }
    }
    return {};
}

}  // namespace detail

namespace sourDB {
std::vector<LayoutRecord> newData1(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 1, name);
}
std::vector<LayoutRecord> newData2(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 2, name);
}
std::vector<LayoutRecord> newData3(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 3, name);
}
std::vector<LayoutRecord> newData4(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 4, name);
}
std::vector<LayoutRecord> newData5(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 5, name);
}
std::vector<LayoutRecord> newData6(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 6, name);
}
std::vector<LayoutRecord> newData7(std::string_view name) {
    return detail::findLayout(detail::layoutRows1to7(), 7, name);
}
}  // namespace sourDB

std::vector<LayoutRecord> lookupLayout(int set, std::string_view name) {
    using Lookup = std::vector<LayoutRecord> (*)(std::string_view);
    static constexpr Lookup lookups[] = {sourDB::newData1,   sourDB::newData2,  sourDB::newData3,
                                         sourDB::newData4,   sourDB::newData5,  sourDB::newData6,
                                         sourDB::newData7,   sourDB2::newData8, sourDB2::newData9,
                                         sourDB2::newData10, sourDB2::newData11};
    if (set < 1 || set > setCount) {
        return {};
    }
    return lookups[set - 1](name);
}

int pieceCount(int set, std::string_view name) {
    for (const PictureRow& row : pictureRowsOfSet(set)) {
        if (row.name == name) {
            return row.pieces;
        }
    }
    return 0;
}

std::vector<LayoutEntry> allLayouts() {
    std::vector<LayoutEntry> entries;
    for (const auto rows : {detail::layoutRows1to7(), detail::layoutRows8to11()}) {
        for (const detail::LayoutRow& row : rows) {
            entries.push_back({row.set, detail::recordOf(row)});
        }
    }
    return entries;
}

}  // namespace catalogue
