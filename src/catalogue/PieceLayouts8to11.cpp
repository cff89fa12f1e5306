// Piece layouts of sets 8 to 11 (sourDB2).
#include "catalogue/LayoutRows.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {

namespace detail {

// The rows are built once, on the first call, and each newData function searches that one table
// for its own fixed set number and the given name, handing back a vector of records by value.
std::span<const LayoutRow> layoutRows8to11() {
// The row file expands through these two names, so they must be defined before its include.
#define P KIDSAW_LAYOUT_P
#define LAYOUT KIDSAW_LAYOUT_ROW
    static const std::vector<LayoutRow> rows = {
#include "catalogue/pieceLayouts8to11.inc"
    };
#undef LAYOUT
#undef P
    return rows;
}

}  // namespace detail

namespace sourDB2 {
std::vector<LayoutRecord> newData8(std::string_view name) {
    return detail::findLayout(detail::layoutRows8to11(), 8, name);
}
std::vector<LayoutRecord> newData9(std::string_view name) {
    return detail::findLayout(detail::layoutRows8to11(), 9, name);
}
std::vector<LayoutRecord> newData10(std::string_view name) {
    return detail::findLayout(detail::layoutRows8to11(), 10, name);
}
std::vector<LayoutRecord> newData11(std::string_view name) {
    return detail::findLayout(detail::layoutRows8to11(), 11, name);
}
}  // namespace sourDB2

}  // namespace catalogue
