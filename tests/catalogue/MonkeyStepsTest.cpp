// The monkeyShow sequence table, every value and every answer outside the rows.
#include "catalogue/MonkeySteps.h"

#include <gtest/gtest.h>

#include <array>

namespace catalogue {
namespace {

struct MonkeyCase {
    int type;
    MonkeySequence details;
    std::array<int, 5> x;  // steps 0, 1, 2, 3, 4
    std::array<int, 5> y;
};

// Names the case by its type in test listings.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class MonkeyStepsTable : public testing::TestWithParam<MonkeyCase> {};

TEST_P(MonkeyStepsTable, AnswersForEveryStep) {
    const MonkeySteps db = monkeyStepsTable::newData();
    const MonkeyCase& c = GetParam();
    EXPECT_EQ(db.sequence(c.type), c.details);
    for (int step = 0; step <= 4; ++step) {
        EXPECT_EQ(db.stepX(c.type, step), c.x[step]) << "step " << step;
        EXPECT_EQ(db.stepY(c.type, step), c.y[step]) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, MonkeyStepsTable,
    testing::Values(MonkeyCase{1, {3, {1, 6, 8}}, {0, 11, 11, 0, 0}, {210, -410, 191, 210, 210}},
                    MonkeyCase{2, {2, {14, 3}}, {0, 0, 0, 0, 0}, {440, 440, 440, 440, 440}},
                    MonkeyCase{3, {3, {10, 10, 4}}, {840, 1300, 840, 840, 840}, {445, 445, 445, 445, 445}},
                    MonkeyCase{4, {3, {15, 14, 5}}, {960, 1300, 960, 960, 960}, {427, 410, 427, 427, 427}},
                    MonkeyCase{5, {3, {9, 11, 4}}, {-65, -550, -65, -65, -65}, {500, 500, 500, 500, 500}},
                    MonkeyCase{6, {3, {6, 8, 3}}, {840, 1300, 840, 840, 840}, {470, 470, 470, 470, 470}},
                    MonkeyCase{7, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}},
                    MonkeyCase{0, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}},
                    MonkeyCase{8, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}},
                    MonkeyCase{-1, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}}),
    [](const auto& info) { return "type" + std::to_string(info.param.type + 1) + "less1"; });

}  // namespace
}  // namespace catalogue
