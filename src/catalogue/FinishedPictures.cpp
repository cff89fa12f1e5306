// The finished-picture records, built from the picture table and placed over the assembled pieces.
#include "catalogue/FinishedPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "catalogue/PictureTable.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {

namespace {

// The same for every picture.
constexpr int monkeyXAll = 10;
constexpr int bubbleTypeAll = 1;
constexpr int movementAll = 0;

// Finished objects whose corner goes with their artwork rather than with the assembled pieces.
struct Placement {
    int set;
    std::string_view name;
    int sX, sY;
};
constexpr std::array<Placement, 6> fixedPlacements = {{
    {1, "balloon", 414, 87},
    {1, "abacus", 383, 172},
    {3, "princess", 451, 123},
    {4, "princess", 402, 185},
    {9, "cat", 326, 147},
    {11, "parrot", 476, 362},
}};

// The top-left corner of the assembled picture: the least x and the least y of the assembled piece
// corners, floored. (0, 0) while the picture has no layout row yet.
void placeOverPieces(FinishedRecord& record) {
    for (const Placement& p : fixedPlacements) {
        if (p.set == record.index && p.name == record.name) {
            record.sX = p.sX;
            record.sY = p.sY;
            return;
        }
    }
    const LayoutRecord* layout = lookupLayout(record.index, record.name);
    if (layout == nullptr || layout->assembled.empty()) {
        return;
    }
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    for (const Point& p : layout->assembled) {
        minX = std::min(minX, p.sX);
        minY = std::min(minY, p.sY);
    }
    record.sX = static_cast<int>(std::floor(minX));
    record.sY = static_cast<int>(std::floor(minY));
}

}  // namespace

FinishedPictures::FinishedPictures() {
    std::vector<const PictureRow*> rows;
    for (const PictureRow& row : pictureRows()) {
        rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PictureRow* a, const PictureRow* b) {
        return a->set != b->set ? a->set < b->set : a->pp < b->pp;
    });
    records_.reserve(rows.size());
    for (const PictureRow* row : rows) {
        FinishedRecord record{
            row->set,      std::string(row->name),          0,          0, row->monkeyType, monkeyXAll,
            bubbleTypeAll, finishedStem(row->set, row->pp), movementAll};
        placeOverPieces(record);
        records_.push_back(std::move(record));
    }
}

const FinishedRecord* FinishedPictures::find(std::string_view name, int index) const {
    for (const FinishedRecord& record : records_) {
        if (record.name == name && record.index == index) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace catalogue
