// The monkeyShow sequence table: per sequence type, its steps, their picture counts and
// where each step's animation is placed.
#pragma once

#include <vector>

namespace catalogue {

struct MonkeySequence {
    int count = 0;                // number of steps
    std::vector<int> stepFrames;  // pictures of each step, in step order
    bool operator==(const MonkeySequence&) const = default;
};

// Stateless: the answers are fixed. Types and steps are whole numbers, steps counted from 1; a type
// outside 1 to 6 answers as type 7.
class MonkeySteps {
  public:
    MonkeySequence sequence(int type) const;
    // x offset of the step's top-left corner (the finished record's monkeyX is added to it).
    int stepX(int type, int step) const;
    // y of the step's top-left corner.
    int stepY(int type, int step) const;
};

}  // namespace catalogue
