// The line rules of a progress file's text, apart from the file itself.
#include <gtest/gtest.h>

#include "catalogue/ProgressText.h"

namespace catalogue {
namespace {

struct Text {
    // Becomes the end of the test's name through the generator below, so it must be unique and
    // made of letters and digits.
    const char* name;
    std::string text;
    std::vector<bool> flags;
};

// Only a line that is exactly "F" gives false; any other, even an empty one, gives true. A line
// feed ends a line, so "F\n\n" is two lines, not three. The NUL row passes its length, 4, because
// the literal would otherwise stop at "F".
const Text kTexts[] = {
    {"empty", "", {}},
    {"oneF", "F", {false}},
    {"finalLineFeedStartsNoLine", "T\nF\n", {true, false}},
    {"onlyALineFeed", "\n", {true}},
    {"emptyLineBetweenCounts", "F\n\nF", {false, true, false}},
    {"twoFinalLineFeeds", "F\n\n", {false, true}},
    {"carriageReturnIsNotF", "F\r\nF", {true, false}},
    {"lowerCaseIsCompleted", "f\nt", {true, true}},
    {"blankAfterF", "F \nF", {true, false}},
    {"nulInside", std::string("F\0\nF", 4), {true, false}},
};

class ProgressText : public testing::TestWithParam<Text> {};

TEST_P(ProgressText, LinesGiveTheirFlags) {
    EXPECT_EQ(parseProgress(GetParam().text), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Texts, ProgressText, testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight flags make eight letters and seven line feeds between them, 15 bytes, with none at the
// end.
TEST(ProgressTextWrite, FlagsReadBackFromTheirTwoNMinusOneBytes) {
    const std::vector<bool> flags = {false, true, false, false, false, false, false, true};
    const std::string text = progressText(flags);
    EXPECT_EQ(text, "F\nT\nF\nF\nF\nF\nF\nT");
    EXPECT_EQ(parseProgress(text), flags);
    EXPECT_EQ(progressText({}), "");
}

}  // namespace
}  // namespace catalogue
