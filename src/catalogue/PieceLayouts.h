// The piece layout table: per picture, its number of pieces and where each piece lies assembled and
// scattered.
#pragma once

#include <span>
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

// The layout of the picture of set `set` with exactly this name (case-sensitive, untrimmed): the table's
// own row, shared by every caller and alive for the whole run; nullptr when the set has no such picture or
// its positions are not present yet.
const LayoutRecord* lookupLayout(int set, std::string_view name);

// Number of pieces of a picture, from the piece count table (complete even where positions are not
// yet present); 0 when the set has no such picture.
int pieceCount(int set, std::string_view name);

// Every layout row present in the table, with its set, sets 1 to 11 in table order.
struct LayoutEntry {
    int set = 0;
    LayoutRecord record;
};
std::span<const LayoutEntry> allLayouts();

}  // namespace catalogue
