// The monkeyShow sequence table: steps, picture counts and step positions of the seven sequence types.
#include "catalogue/MonkeySteps.h"

#include <array>

namespace catalogue {

namespace {

// Columns are steps 1, 2, 3. A step past the last one answers with the third column, so two-step
// types carry in it what they answer for any other step.
struct MonkeyRow {
    int count;
    std::array<int, 3> stepFrames;
    std::array<int, 3> x;
    std::array<int, 3> y;
};

constexpr std::array<MonkeyRow, 7> table = {{
    {3, {1, 6, 8}, {11, 11, 0}, {-410, 191, 210}},
    {2, {14, 3, 0}, {0, 0, 0}, {440, 440, 440}},
    {3, {10, 10, 4}, {1300, 840, 840}, {445, 445, 445}},
    {3, {15, 14, 5}, {1300, 960, 960}, {410, 427, 427}},
    {3, {9, 11, 4}, {-550, -65, -65}, {500, 500, 500}},
    {3, {6, 8, 3}, {1300, 840, 840}, {470, 470, 470}},
    {2, {6, 19, 0}, {0, 0, 0}, {470, 470, 470}},
}};

// Types 1 to 6 have their own row; every other type answers as type 7.
const MonkeyRow& rowOf(int type) {
    return table[static_cast<std::size_t>(type >= 1 && type <= 6 ? type - 1 : 6)];
}

int column(int step) {
    return step == 1 ? 0 : step == 2 ? 1 : 2;
}

}  // namespace

MonkeySequence MonkeySteps::sequence(int type) const {
    const MonkeyRow& row = rowOf(type);
    return {row.count, std::vector<int>(row.stepFrames.begin(), row.stepFrames.begin() + row.count)};
}

int MonkeySteps::stepX(int type, int step) const {
    return rowOf(type).x[static_cast<std::size_t>(column(step))];
}

int MonkeySteps::stepY(int type, int step) const {
    return rowOf(type).y[static_cast<std::size_t>(column(step))];
}

}  // namespace catalogue
