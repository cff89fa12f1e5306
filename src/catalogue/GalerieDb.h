// The finished-picture catalogue (galerieDb): per picture, the completion screen's artwork stem and
// object position, and the monkey sequence, offset, bubble and movement that follow completion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

struct FinishedRecord {
    int index = 0;      // set, 1 to 11
    std::string nazev;  // the picture's name, as in its picture record
    int sX = 0;         // top-left corner of the finished object, screen units
    int sY = 0;
    int typOpice = 0;    // monkey sequence, 1 to 7
    int opiceX = 0;      // x offset added to every monkey step
    int typBublina = 0;  // speech bubble image "bublina" + typBublina + ".png"
    std::string syntax;  // stem of the finished artwork: + "a.jpg" (background), + "b.png" (object)
    int pohyb = 0;       // movements of the object when touched or replayed; 0 = any at random
};

class GalerieDb {
  public:
    GalerieDb();

    // All 128 records: set 1 to 11, each set by artwork number.
    const std::vector<FinishedRecord>& records() const { return records_; }

    // The catalogue's own record with exactly this name (case-sensitive, untrimmed) in this set, or
    // nullptr (the empty record) when there is none.
    const FinishedRecord* vyberPolozku(std::string_view nazev, int index) const;

  private:
    std::vector<FinishedRecord> records_;
};

namespace galerieDb {
GalerieDb newData();
}  // namespace galerieDb

}  // namespace catalogue
