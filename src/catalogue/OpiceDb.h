// The monkey sequence table (opiceDb): per sequence type, its steps, their picture counts and where
// each step's animation is placed.
#pragma once

#include <vector>

namespace catalogue {

struct OpiceDetails {
    int pocet = 0;            // number of steps
    std::vector<int> snimku;  // pictures of each step, in step order
    bool operator==(const OpiceDetails&) const = default;
};

// Stateless: the answers are fixed. Types and steps are whole numbers, steps counted from 1; a type
// outside 1 to 6 answers as type 7.
class OpiceDb {
  public:
    OpiceDetails nactiPodrobnosti(int type) const;
    // x offset of the step's top-left corner (the finished record's opiceX is added to it).
    int zjistiSouradnice(int type, int step) const;
    // y of the step's top-left corner.
    int zjistiY(int type, int step) const;
};

namespace opiceDb {
OpiceDb newData();
}  // namespace opiceDb

}  // namespace catalogue
