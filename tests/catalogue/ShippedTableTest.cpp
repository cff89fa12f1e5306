// The shipped catalogue row by row against the stated tables: every picture's set, artwork number,
// position in its set, exact name, piece count and monkeyShow sequence. The counts per value checked
// elsewhere cannot see two values swapped or a name mistyped; this table can.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "catalogue/FinishedPictures.h"
#include "catalogue/PictureCatalogue.h"
#include "catalogue/PictureTable.h"
#include "catalogue/PieceLayouts.h"

namespace catalogue {
namespace {

struct Row {
    int set;
    int pp;        // artwork number, in the stems
    int position;  // place in the set's catalogue order, from 1
    const char* name;
    int pieces;
    int monkeyType;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << "set " << r.set << " \"" << r.name << "\"";
}

// Sets in artwork-number order.
constexpr Row kRows[] = {
    {1, 1, 1, "balloon", 8, 5},
    {1, 2, 2, "watering can", 6, 6},
    {1, 3, 3, "flower", 6, 7},
    {1, 4, 4, "doll pram", 8, 1},
    {1, 5, 5, "puzzle", 6, 1},
    {1, 6, 6, "fish", 7, 2},
    {1, 7, 7, "doll house", 8, 3},
    {1, 8, 8, "xylophone", 8, 4},
    {1, 9, 9, "sailboat", 10, 1},
    {1, 10, 10, "crayons", 6, 5},
    {1, 11, 11, "abacus", 7, 7},
    {1, 12, 12, "lamp", 6, 6},
    {1, 13, 13, "blocks", 5, 2},
    {1, 14, 14, "doll", 8, 3},
    {1, 15, 15, "yo-yo", 5, 4},
    {1, 16, 16, "duck", 7, 2},
    {1, 17, 17, "hippo", 7, 3},
    {1, 18, 18, "bucket", 8, 1},
    {1, 19, 19, "stacker", 7, 4},
    {1, 20, 20, "telephone", 6, 5},
    {1, 21, 21, "princess", 8, 7},
    {2, 1, 1, "drum", 7, 1},
    {2, 2, 2, "stacker", 8, 3},
    {2, 3, 3, "car", 9, 1},
    {2, 4, 4, "ball", 8, 5},
    {2, 5, 5, "puppet", 7, 6},
    {2, 6, 6, "dinosaur", 8, 2},
    {2, 7, 7, "plane", 9, 4},
    {2, 9, 8, "robot", 8, 7},
    {2, 10, 9, "teddy bear", 7, 1},
    {2, 11, 10, "jack in the box", 6, 2},
    {2, 12, 11, "PLAY-DOH", 8, 1},
    {2, 13, 12, "cups", 9, 3},
    {2, 14, 13, "train", 7, 1},
    {2, 15, 14, "marbles", 6, 4},
    {2, 16, 15, "truck", 7, 1},
    {2, 17, 16, "windmill", 6, 2},
    {2, 18, 17, "rocking horse", 8, 3},
    {2, 19, 18, "rubik's cube", 8, 7},
    {2, 20, 19, "flower", 5, 5},
    {3, 1, 1, "princess", 7, 1},
    {3, 2, 2, "queen", 7, 5},
    {3, 3, 3, "king", 6, 2},
    {3, 4, 5, "clown", 6, 3},
    {3, 5, 6, "dragon", 8, 1},
    {3, 7, 7, "wizzard", 7, 1},
    {3, 8, 8, "fairy", 5, 6},
    {3, 9, 9, "dwarf", 6, 7},
    {3, 10, 10, "elf", 6, 5},
    {3, 11, 4, "witch", 7, 4},
    {4, 1, 1, "princess", 9, 1},
    {4, 2, 2, "ring", 5, 2},
    {4, 3, 3, "tiara", 7, 3},
    {4, 4, 4, "bracelet", 7, 4},
    {4, 5, 5, "fan", 6, 5},
    {4, 6, 6, "earring", 6, 6},
    {4, 7, 7, "dress", 8, 7},
    {4, 8, 8, "pearls", 7, 1},
    {4, 9, 10, "crown", 6, 2},
    {4, 10, 11, "shoes", 6, 3},
    {4, 11, 12, "handbag", 7, 4},
    {4, 12, 9, "wardrobe", 7, 5},
    {4, 13, 13, "mirror", 7, 6},
    {4, 14, 14, "necklace", 7, 7},
    {5, 1, 1, "bike", 7, 1},
    {5, 2, 2, "slide", 6, 5},
    {5, 3, 3, "swing", 9, 3},
    {5, 4, 4, "sandpit", 6, 4},
    {5, 5, 5, "skateboard", 6, 2},
    {5, 6, 6, "pedal car", 6, 6},
    {5, 7, 7, "scooter", 6, 7},
    {5, 8, 8, "roller skates", 6, 1},
    {6, 1, 1, "train", 6, 1},
    {6, 2, 2, "tractor", 6, 2},
    {6, 3, 3, "motorcycle", 7, 3},
    {6, 4, 4, "digger", 7, 5},
    {6, 5, 5, "truck", 7, 7},
    {6, 6, 6, "ambulance", 8, 4},
    {6, 7, 7, "police car", 9, 6},
    {6, 8, 8, "fire truck", 7, 2},
    {7, 1, 1, "balloon", 8, 3},
    {7, 2, 2, "airplane", 7, 1},
    {7, 3, 3, "donkey", 7, 4},
    {7, 4, 4, "rocket", 6, 4},
    {7, 5, 5, "sailboat", 10, 5},
    {7, 6, 6, "ship", 8, 7},
    {7, 7, 7, "slide", 6, 6},
    {7, 8, 8, "surfer", 8, 2},
    {8, 1, 1, "guinea-pig", 8, 3},
    {8, 2, 2, "hamster", 8, 4},
    {8, 3, 3, "cat", 7, 5},
    {8, 4, 4, "dog", 8, 6},
    {8, 5, 5, "bunny", 7, 7},
    {8, 6, 6, "parrot", 7, 2},
    {8, 7, 7, "goldfish", 7, 7},
    {8, 8, 8, "turtle", 7, 1},
    {9, 2, 1, "cat", 8, 1},
    {9, 3, 2, "rooster", 9, 7},
    {9, 4, 3, "butterfly", 9, 6},
    {9, 5, 4, "donkey", 8, 1},
    {9, 6, 5, "pig", 8, 2},
    {9, 7, 6, "horse", 9, 3},
    {9, 8, 7, "cow", 12, 5},
    {9, 9, 8, "duck", 8, 2},
    {9, 10, 9, "dog", 9, 1},
    {9, 11, 10, "sheep", 8, 3},
    {9, 12, 11, "chicken", 7, 5},
    {9, 13, 12, "farmer", 9, 4},
    {9, 14, 13, "goat", 10, 2},
    {10, 1, 1, "platypus", 8, 3},
    {10, 2, 2, "ray", 6, 4},
    {10, 3, 3, "jellyfish", 10, 7},
    {10, 4, 4, "seahorse", 8, 5},
    {10, 5, 5, "fish", 7, 6},
    {10, 6, 6, "starfish", 6, 5},
    {10, 7, 7, "dolphin", 8, 2},
    {10, 8, 8, "octopus", 8, 3},
    {10, 9, 9, "turtle", 6, 1},
    {10, 10, 11, "crab", 6, 2},
    {10, 11, 10, "sea anemone", 8, 1},
    {11, 1, 1, "giraffe", 8, 3},
    {11, 2, 2, "butterfly", 9, 4},
    {11, 3, 3, "lion", 12, 2},
    {11, 4, 4, "zebra", 9, 6},
    {11, 5, 5, "hippo", 10, 6},
    {11, 6, 6, "parrot", 11, 4},
    {11, 7, 7, "snake", 9, 2},
    {11, 8, 8, "flamingo", 8, 2},
};

class ShippedRow : public testing::TestWithParam<Row> {
  protected:
    static const PictureCatalogue& menu() {
        static const PictureCatalogue db = pictureCatalogue::newData();
        return db;
    }
    static const FinishedPictures& finishedTable() {
        static const FinishedPictures db = finishedPicturesTable::newData();
        return db;
    }
};

TEST_P(ShippedRow, MatchesTheStatedTables) {
    const Row& row = GetParam();
    const ConstPictureList set = menu().selectSet(row.set);
    ASSERT_GE(static_cast<int>(set.size()), row.position);
    const PictureRecord& picture = *set[row.position - 1];
    EXPECT_EQ(picture.name, row.name);
    EXPECT_EQ(picture.fileStem, menuStem(row.set, row.pp));
    EXPECT_EQ(picture.soundStem, soundStem(row.set, row.pp));

    EXPECT_EQ(pieceCount(row.set, row.name), row.pieces);
    const auto layout = lookupLayout(row.set, row.name);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout.front().count, row.pieces);

    const FinishedRecord* finished = finishedTable().find(row.name, row.set);
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->monkeyType, row.monkeyType);
    EXPECT_EQ(finished->fileStem, finishedStem(row.set, row.pp));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedRow, testing::ValuesIn(kRows), [](const auto& info) {
    std::string n = "set" + std::to_string(info.param.set) + "_";
    for (const char* c = info.param.name; *c; ++c) {
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return n;
});

TEST(ShippedRows, CoverEverySetWhole) {
    const PictureCatalogue db = pictureCatalogue::newData();
    for (int set = 1; set <= 11; ++set) {
        int rows = 0;
        for (const Row& r : kRows) {
            rows += r.set == set;
        }
        EXPECT_EQ(static_cast<int>(db.selectSet(set).size()), rows) << "set " << set;
    }
}

}  // namespace
}  // namespace catalogue
