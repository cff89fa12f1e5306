// The one table of the 128 pictures and the file stems formed from it.
#include "catalogue/PictureTable.h"

#include <array>
#include <cstdio>

#include "catalogue/Translatable.h"

namespace catalogue {

namespace {

// Set, artwork number, name, chooser button corner, pieces, monkeyShow sequence. Within a set the rows stand
// in chooser order; the artwork number skips 08 in set 2, 06 in set 3 and 01 in set 9, and sets 3, 4
// and 10 show one picture out of number order.
constexpr std::array<PictureRow, 128> rows = {{
    {1, 1, NC_("picture", "balloon"), 19, 120, 8, 5},
    {1, 2, NC_("picture", "watering can"), 200, 120, 6, 6},
    {1, 3, NC_("picture", "flower"), 382, 120, 6, 7},
    {1, 4, NC_("picture", "doll pram"), 563, 120, 8, 1},
    {1, 5, NC_("picture", "puzzle"), 744, 120, 6, 1},
    {1, 6, NC_("picture", "fish"), 926, 120, 7, 2},
    {1, 7, NC_("picture", "doll house"), 1107, 120, 8, 3},
    {1, 8, NC_("picture", "xylophone"), 19, 325, 8, 4},
    {1, 9, NC_("picture", "sailboat"), 200, 325, 10, 1},
    {1, 10, NC_("picture", "crayons"), 382, 325, 6, 5},
    {1, 11, NC_("picture", "abacus"), 563, 325, 7, 7},
    {1, 12, NC_("picture", "lamp"), 744, 325, 6, 6},
    {1, 13, NC_("picture", "blocks"), 926, 325, 5, 2},
    {1, 14, NC_("picture", "doll"), 1107, 325, 8, 3},
    {1, 15, NC_("picture", "yo-yo"), 19, 530, 5, 4},
    {1, 16, NC_("picture", "duck"), 200, 530, 7, 2},
    {1, 17, NC_("picture", "hippo"), 382, 530, 7, 3},
    {1, 18, NC_("picture", "bucket"), 563, 530, 8, 1},
    {1, 19, NC_("picture", "stacker"), 744, 530, 7, 4},
    {1, 20, NC_("picture", "telephone"), 926, 530, 6, 5},
    {1, 21, NC_("picture", "princess"), 1107, 530, 8, 7},
    {2, 1, NC_("picture", "drum"), 63, 120, 7, 1},
    {2, 2, NC_("picture", "stacker"), 263, 120, 8, 3},
    {2, 3, NC_("picture", "car"), 463, 120, 9, 1},
    {2, 4, NC_("picture", "ball"), 663, 120, 8, 5},
    {2, 5, NC_("picture", "puppet"), 863, 120, 7, 6},
    {2, 6, NC_("picture", "dinosaur"), 1063, 120, 8, 2},
    {2, 7, NC_("picture", "plane"), 19, 325, 9, 4},
    {2, 9, NC_("picture", "robot"), 200, 325, 8, 7},
    {2, 10, NC_("picture", "teddy bear"), 382, 325, 7, 1},
    {2, 11, NC_("picture", "jack in the box"), 563, 325, 6, 2},
    {2, 12, "PLAY-DOH", 744, 325, 8, 1},
    {2, 13, NC_("picture", "cups"), 926, 325, 9, 3},
    {2, 14, NC_("picture", "train"), 1107, 325, 7, 1},
    {2, 15, NC_("picture", "marbles"), 63, 530, 6, 4},
    {2, 16, NC_("picture", "truck"), 263, 530, 7, 1},
    {2, 17, NC_("picture", "windmill"), 463, 530, 6, 2},
    {2, 18, NC_("picture", "rocking horse"), 663, 530, 8, 3},
    {2, 19, "rubik's cube", 863, 530, 8, 7},
    {2, 20, NC_("picture", "flower"), 1063, 530, 5, 5},
    {3, 1, NC_("picture", "princess"), 123, 170, 7, 1},
    {3, 2, NC_("picture", "queen"), 343, 170, 7, 5},
    {3, 3, NC_("picture", "king"), 563, 170, 6, 2},
    {3, 11, NC_("picture", "witch"), 783, 170, 7, 4},
    {3, 4, NC_("picture", "clown"), 1003, 170, 6, 3},
    {3, 5, NC_("picture", "dragon"), 123, 450, 8, 1},
    {3, 7, "wizzard", 343, 450, 7, 1},
    {3, 8, NC_("picture", "fairy"), 563, 450, 5, 6},
    {3, 9, NC_("picture", "dwarf"), 783, 450, 6, 7},
    {3, 10, NC_("picture", "elf"), 1003, 450, 6, 5},
    {4, 1, NC_("picture", "princess"), 123, 120, 9, 1},
    {4, 2, NC_("picture", "ring"), 343, 120, 5, 2},
    {4, 3, NC_("picture", "tiara"), 563, 120, 7, 3},
    {4, 4, NC_("picture", "bracelet"), 783, 120, 7, 4},
    {4, 5, NC_("picture", "fan"), 1003, 120, 6, 5},
    {4, 6, NC_("picture", "earring"), 173, 325, 6, 6},
    {4, 7, NC_("picture", "dress"), 433, 325, 8, 7},
    {4, 8, NC_("picture", "pearls"), 693, 325, 7, 1},
    {4, 12, NC_("picture", "wardrobe"), 953, 325, 7, 5},
    {4, 9, NC_("picture", "crown"), 123, 530, 6, 2},
    {4, 10, NC_("picture", "shoes"), 343, 530, 6, 3},
    {4, 11, NC_("picture", "handbag"), 563, 530, 7, 4},
    {4, 13, NC_("picture", "mirror"), 783, 530, 7, 6},
    {4, 14, NC_("picture", "necklace"), 1003, 530, 7, 7},
    {5, 1, NC_("picture", "bike"), 173, 170, 7, 1},
    {5, 2, NC_("picture", "slide"), 433, 170, 6, 5},
    {5, 3, NC_("picture", "swing"), 693, 170, 9, 3},
    {5, 4, NC_("picture", "sandpit"), 953, 170, 6, 4},
    {5, 5, NC_("picture", "skateboard"), 173, 450, 6, 2},
    {5, 6, NC_("picture", "pedal car"), 433, 450, 6, 6},
    {5, 7, NC_("picture", "scooter"), 693, 450, 6, 7},
    {5, 8, NC_("picture", "roller skates"), 953, 450, 6, 1},
    {6, 1, NC_("picture", "train"), 173, 170, 6, 1},
    {6, 2, NC_("picture", "tractor"), 433, 170, 6, 2},
    {6, 3, NC_("picture", "motorcycle"), 693, 170, 7, 3},
    {6, 4, NC_("picture", "digger"), 953, 170, 7, 5},
    {6, 5, NC_("picture", "truck"), 173, 450, 7, 7},
    {6, 6, NC_("picture", "ambulance"), 433, 450, 8, 4},
    {6, 7, NC_("picture", "police car"), 693, 450, 9, 6},
    {6, 8, NC_("picture", "fire truck"), 953, 450, 7, 2},
    {7, 1, NC_("picture", "balloon"), 173, 170, 8, 3},
    {7, 2, NC_("picture", "airplane"), 433, 170, 7, 1},
    {7, 3, NC_("picture", "donkey"), 693, 170, 7, 4},
    {7, 4, NC_("picture", "rocket"), 953, 170, 6, 4},
    {7, 5, NC_("picture", "sailboat"), 173, 450, 10, 5},
    {7, 6, NC_("picture", "ship"), 433, 450, 8, 7},
    {7, 7, NC_("picture", "slide"), 693, 450, 6, 6},
    {7, 8, NC_("picture", "surfer"), 953, 450, 8, 2},
    {8, 1, "guinea-pig", 173, 170, 8, 3},
    {8, 2, NC_("picture", "hamster"), 433, 170, 8, 4},
    {8, 3, NC_("picture", "cat"), 693, 170, 7, 5},
    {8, 4, NC_("picture", "dog"), 953, 170, 8, 6},
    {8, 5, NC_("picture", "bunny"), 173, 450, 7, 7},
    {8, 6, NC_("picture", "parrot"), 433, 450, 7, 2},
    {8, 7, NC_("picture", "goldfish"), 693, 450, 7, 7},
    {8, 8, NC_("picture", "turtle"), 953, 450, 7, 1},
    {9, 2, NC_("picture", "cat"), 173, 120, 8, 1},
    {9, 3, NC_("picture", "rooster"), 433, 120, 9, 7},
    {9, 4, NC_("picture", "butterfly"), 693, 120, 9, 6},
    {9, 5, NC_("picture", "donkey"), 953, 120, 8, 1},
    {9, 6, NC_("picture", "pig"), 123, 325, 8, 2},
    {9, 7, NC_("picture", "horse"), 343, 325, 9, 3},
    {9, 8, NC_("picture", "cow"), 563, 325, 12, 5},
    {9, 9, NC_("picture", "duck"), 783, 325, 8, 2},
    {9, 10, NC_("picture", "dog"), 1003, 325, 9, 1},
    {9, 11, NC_("picture", "sheep"), 173, 530, 8, 3},
    {9, 12, NC_("picture", "chicken"), 433, 530, 7, 5},
    {9, 13, NC_("picture", "farmer"), 693, 530, 9, 4},
    {9, 14, NC_("picture", "goat"), 953, 530, 10, 2},
    {10, 1, NC_("picture", "platypus"), 173, 120, 8, 3},
    {10, 2, NC_("picture", "ray"), 433, 120, 6, 4},
    {10, 3, NC_("picture", "jellyfish"), 693, 120, 10, 7},
    {10, 4, NC_("picture", "seahorse"), 953, 120, 8, 5},
    {10, 5, NC_("picture", "fish"), 263, 325, 7, 6},
    {10, 6, NC_("picture", "starfish"), 563, 325, 6, 5},
    {10, 7, NC_("picture", "dolphin"), 863, 325, 8, 2},
    {10, 8, NC_("picture", "octopus"), 173, 530, 8, 3},
    {10, 9, NC_("picture", "turtle"), 433, 530, 6, 1},
    {10, 11, NC_("picture", "sea anemone"), 693, 530, 8, 1},
    {10, 10, NC_("picture", "crab"), 953, 530, 6, 2},
    {11, 1, NC_("picture", "giraffe"), 139, 107, 8, 3},
    {11, 2, NC_("picture", "butterfly"), 506, 46, 9, 4},
    {11, 3, NC_("picture", "lion"), 1026, 230, 12, 2},
    {11, 4, NC_("picture", "zebra"), 450, 302, 9, 6},
    {11, 5, NC_("picture", "hippo"), 762, 510, 10, 6},
    {11, 6, NC_("picture", "parrot"), 785, 328, 11, 4},
    {11, 7, NC_("picture", "snake"), 1022, 538, 9, 2},
    {11, 8, NC_("picture", "flamingo"), 59, 458, 8, 2},
}};

// Names shown and said otherwise than the record's name: spelt right, and generic where a toy is a brand's.
struct ShownName {
    // The first is compared with a record's name, the second takes its place in the bubble and the
    // voice; files and queries go on using the first.
    std::string_view name, shown;
};
// The left side must match the name in the rows letter for letter, including case and odd
// spelling, or the row's own name is shown. The shown form is the one inside NC_, as the rows
// leave these four names bare. The array's size has to grow with a new entry; a size larger than
// the list would add entries with empty names.
constexpr std::array<ShownName, 4> shownNames = {{
    {"wizzard", NC_("picture", "wizard")},
    {"guinea-pig", NC_("picture", "guinea pig")},
    {"PLAY-DOH", NC_("picture", "play dough")},
    {"rubik's cube", NC_("picture", "magic cube")},
}};

// First row of each set and one past its last, found once.
struct SetRange {
    // Half open: begin is the first index and end one past the last, so end - begin is the number
    // of rows. An end of 0 means that no row of the set has been met yet, which cannot be confused
    // with a real end, as that is at least 1.
    std::size_t begin = 0, end = 0;
};
// The set number is the index, hence the one extra entry; entry 0 stays empty. The rows of a set
// must stand together in the table: if they were split, the range would also take in the rows of
// other sets between them. A row's set must not exceed setCount, as the index is not checked here.
std::array<SetRange, setCount + 1> findRanges() {
    std::array<SetRange, setCount + 1> ranges{};
    // Walks from the last row to the first. The test comes before the decrement, so the body sees
    // 127 down to 0 and the unsigned index does not wrap inside it.
    for (std::size_t i = rows.size(); i-- > 0;) {
        SetRange& r = ranges[static_cast<std::size_t>(rows[i].set)];
        // Going backwards, the first row met of a set is its last one and fixes the end. For set 2
        // that is row 39, so end becomes 40.
        if (r.end == 0) {
            r.end = i + 1;
        }
        // Overwritten at each earlier row, so the lowest index is what remains: 21 for set 2,
        // which follows the 21 rows of set 1.
        r.begin = i;
    }
    return ranges;
}

}  // namespace

// Pads to at least two digits and cuts nothing off: 7 gives "07", 12 gives "12" and 100 gives
// "100".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Compares the name alone, without its set, so an entry applies in whichever set the name occurs.
// "wizzard" gives "wizard".
std::string_view shownName(std::string_view name) {
    for (const ShownName& s : shownNames) {
        if (s.name == name) {
            return s.shown;
        }
    }
    // Not in the table: the caller's own view comes back, so the result lives only as long as the
    // characters passed in. The catalogue's constructor copies it into a string at once.
    return name;
}

// A view of the static table, valid for the whole run and copying nothing. Its order is the order
// of the catalogue's records, and so of each set's list and of its saved flags.
std::span<const PictureRow> pictureRows() {
    return rows;
}

// The ranges are found on the first call and kept; initialising a local static is thread-safe.
std::span<const PictureRow> pictureRowsOfSet(int set) {
    static const auto ranges = findRanges();
    // Must come before the cast below, which would turn a negative set into a huge index. Numbers
    // outside the table, such as the own pictures' 12, give an empty span.
    if (set < 1 || set > setCount) {
        return {};
    }
    // subspan() takes a start and a length, not an end: set 2 with begin 21 and end 40 gives 19
    // rows from row 21.
    const SetRange& r = ranges[static_cast<std::size_t>(set)];
    return std::span<const PictureRow>(rows).subspan(r.begin, r.end - r.begin);
}

// Set 2 with pp 9 gives "puzzleMenu02_09". The constructor stores it as the record's fileStem,
// without an extension.
std::string menuStem(int set, int pp) {
    return "puzzleMenu" + twoDigits(set) + "_" + twoDigits(pp);
}
// No separator stands between the two numbers, so they stay apart only while each takes exactly
// two digits: set 3 with pp 11 gives "a01_0311".
std::string soundStem(int set, int pp) {
    return "a01_" + twoDigits(set) + twoDigits(pp);
}
// Built like menuStem() with another prefix, so the same pair of numbers leads to both images of a
// picture: set 4 with pp 12 gives "puzzleHotove04_12" here and "puzzleMenu04_12" there.
std::string finishedStem(int set, int pp) {
    return "puzzleHotove" + twoDigits(set) + "_" + twoDigits(pp);
}

}  // namespace catalogue
