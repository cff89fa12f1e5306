// The finished-picture catalogue: per picture, the completion screen's artwork stem
// and object position, and the monkeyShow sequence, offset, bubble and movement that follow completion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

struct FinishedRecord {
    int index = 0;     // set, 1 to 11
    std::string name;  // the picture's name, as in its picture record
    int sX = 0;        // top-left corner of the finished object, screen units
    int sY = 0;
    int monkeyType = 0;    // monkeyShow sequence, 1 to 7
    int monkeyX = 0;       // x offset added to every monkeyShow step
    int bubbleType = 0;    // speech bubble image "bublina" + bubbleType + ".png"
    std::string fileStem;  // stem of the finished artwork: + "a.jpg" (background), + "b.png" (object)
    int movement = 0;      // movements of the object when touched or replayed; 0 = any at random
};

class FinishedPictures {
  public:
    // Builds the 128 records from the picture table, each placed over its assembled pieces.
    FinishedPictures();

    // All 128 records: set 1 to 11, each set by artwork number.
    const std::vector<FinishedRecord>& records() const { return records_; }

    // The catalogue's own record with exactly this name (case-sensitive, untrimmed) in this set, or
    // nullptr (the empty record) when there is none.
    const FinishedRecord* find(std::string_view name, int index) const;

  private:
    std::vector<FinishedRecord> records_;
};

}  // namespace catalogue
