// The one table of the 128 pictures (set, artwork number, name, chooser button, piece count, monkeyShow
// sequence) from which the picture, finished-picture and piece-count catalogues are all built.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace catalogue {

inline constexpr int setCount = 11;

// One picture. `pp` is the artwork number carried by every file stem of the picture; it is not always
// the picture's position within its set (some numbers are missing, some stand out of order).
struct PictureRow {
    int set;
    int pp;
    std::string_view name;
    int buttonX;  // top-left corner of the chooser button, screen units
    int buttonY;
    int pieces;      // number of jigsaw pieces
    int monkeyType;  // monkeyShow sequence after completion, 1 to 7
};

// The name as a child reads it in the bubble and hears it said: a record's name is also a key of its files,
// queries and dumps and stays as it is, so a name that is misspelt or a brand's is shown as this instead.
std::string_view shownName(std::string_view name);

// All 128 rows, set 1 to set 11, each set in chooser order.
std::span<const PictureRow> pictureRows();

// The rows of one set in chooser order; empty for a number outside 1 to 11.
std::span<const PictureRow> pictureRowsOfSet(int set);

// A number in two digits, zero-padded: 7 -> "07".
std::string twoDigits(int n);

// File stems: "puzzleMenuSS_PP", "a01_SSPP" and "puzzleHotoveSS_PP", two digits each.
std::string menuStem(int set, int pp);
std::string soundStem(int set, int pp);
std::string finishedStem(int set, int pp);

}  // namespace catalogue
