// The compiled-in layout rows behind the lookups of sourDB and sourDB2 (internal to the catalogue).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "catalogue/PieceLayouts.h"

namespace catalogue::detail {

struct LayoutRow {
    int set;
    std::string_view name;
    int count;
    std::vector<Point> assembled;
    std::vector<Point> scattered;
};

// The rows of sourDBData.inc (sets 1 to 7) and of sourDB2Data.inc (sets 8 to 11), in file order.
std::span<const LayoutRow> layoutRows1to7();
std::span<const LayoutRow> layoutRows8to11();

// The first row of `rows` for this set with exactly this name, as a fresh one-record list; or none.
std::vector<LayoutRecord> findLayout(std::span<const LayoutRow> rows, int set, std::string_view name);

}  // namespace catalogue::detail

// The .inc files' two macros: a point, and a row whose two point lists are blank-separated P(x, y).
#define KIDSAW_LAYOUT_P(x, y) Point{x, y},
#define KIDSAW_LAYOUT_ROW(set, name, count, assembled, scattered) \
    LayoutRow{set, name, count, {assembled}, {scattered}},
