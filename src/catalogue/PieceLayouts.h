// The piece layout tables (sourDB for sets 1 to 7, sourDB2 for sets 8 to 11): per picture, its number
// of pieces and where each piece lies assembled and scattered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A piece image's top-left corner on the 1280 x 800 screen.
struct Point {
    double sX = 0;
    double sY = 0;
    bool operator==(const Point&) const = default;
};

struct LayoutRecord {
    std::string name;
    int count = 0;                 // number of pieces; piece i is entry i of both lists
    std::vector<Point> assembled;  // assembled positions
    std::vector<Point> scattered;  // scattered positions, where the board opens
    bool operator==(const LayoutRecord&) const = default;
};

// Each lookup returns a fresh list owned by the caller: one record when the name (exact,
// case-sensitive) is in the set's table and its positions are present, otherwise none.
namespace sourDB {
std::vector<LayoutRecord> newData1(std::string_view name);
std::vector<LayoutRecord> newData2(std::string_view name);
std::vector<LayoutRecord> newData3(std::string_view name);
std::vector<LayoutRecord> newData4(std::string_view name);
std::vector<LayoutRecord> newData5(std::string_view name);
std::vector<LayoutRecord> newData6(std::string_view name);
std::vector<LayoutRecord> newData7(std::string_view name);
}  // namespace sourDB
namespace sourDB2 {
std::vector<LayoutRecord> newData8(std::string_view name);
std::vector<LayoutRecord> newData9(std::string_view name);
std::vector<LayoutRecord> newData10(std::string_view name);
std::vector<LayoutRecord> newData11(std::string_view name);
}  // namespace sourDB2

// The lookup of set `set` (newData1 to newData11); empty for a set outside 1 to 11.
std::vector<LayoutRecord> lookupLayout(int set, std::string_view name);

// Number of pieces of a picture, from the piece count table (complete even where positions are not
// yet present); 0 when the set has no such picture.
int pieceCount(int set, std::string_view name);

// Every layout row present in the tables, with its set, sets 1 to 11 in table order.
struct LayoutEntry {
    int set = 0;
    LayoutRecord record;
};
std::vector<LayoutEntry> allLayouts();

}  // namespace catalogue
