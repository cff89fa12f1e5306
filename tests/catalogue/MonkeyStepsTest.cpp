// The monkeyShow sequence table's answers outside its rows: a type outside 1 to 6 answers as type 7, a
// step other than 1 and 2 as step 3.
#include "catalogue/MonkeySteps.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace catalogue {
namespace {

struct FallbackCase {
    int type;
    MonkeySequence details;
    std::array<int, 5> x;  // steps 0, 1, 2, 3, 4
    std::array<int, 5> y;
};

// Names the case by its type in test listings.
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class MonkeyStepsFallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(MonkeyStepsFallback, AnswersAsTypeSevenForEveryStep) {
    const MonkeySteps steps{};
    const FallbackCase& c = GetParam();
    EXPECT_EQ(steps.sequence(c.type), c.details);
    for (int step = 0; step <= 4; ++step) {
        EXPECT_EQ(steps.stepX(c.type, step), c.x[step]) << "step " << step;
        EXPECT_EQ(steps.stepY(c.type, step), c.y[step]) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, MonkeyStepsFallback,
    testing::Values(FallbackCase{0, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}},
                    FallbackCase{8, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}},
                    FallbackCase{-1, {2, {6, 19}}, {0, 0, 0, 0, 0}, {470, 470, 470, 470, 470}}),
    [](const auto& info) { return "type" + std::to_string(info.param.type + 1) + "less1"; });

// Steps before the first and past the last take the third column, in every row and far out of range.
TEST(MonkeySteps, StepsOtherThanOneAndTwoAnswerAsStepThree) {
    const MonkeySteps steps{};
    for (int type = 1; type <= 7; ++type) {
        for (const int step : {INT_MIN, -1, 0, 4, 5, INT_MAX}) {
            EXPECT_EQ(steps.stepX(type, step), steps.stepX(type, 3)) << "type " << type << " step " << step;
            EXPECT_EQ(steps.stepY(type, step), steps.stepY(type, 3)) << "type " << type << " step " << step;
        }
    }
}

}  // namespace
}  // namespace catalogue
