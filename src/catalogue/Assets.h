// Every file the game can load, with the pixel size it needs and the generator family that makes it,
// and the fixed and patterned file names the screens use.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Screen.h"

namespace catalogue {

enum class AssetFamily { Menus, MonkeyShow, Audio, Pictures };

// "menus", "monkey", "audio", "pictures".
std::string_view familyName(AssetFamily family);

struct RequiredAsset {
    std::string file;  // path relative to the assets folder
    int width = 0;     // expected pixel size; 0 = any
    int height = 0;
    AssetFamily family = AssetFamily::Menus;
};

// Every image, sound, track, voice and font, each once, derived from the catalogue tables.
std::vector<RequiredAsset> requiredAssets();

namespace files {

// Full-screen images are drawn at this size; set cards are this wide.
inline constexpr int fullWidth = engine::kScreenWidth;
inline constexpr int fullHeight = engine::kScreenHeight;
inline constexpr int setCardWidth = 545;
inline constexpr int starSize = 70;

// Main menu.
inline constexpr std::string_view mainBack = "mainBack.jpg";
inline constexpr std::array<std::string_view, 12> mainStart = {
    "mainStart1.png", "mainStart2.png",  "mainStart3.png",  "mainStart4.png",
    "mainStart5.png", "mainStart6.png",  "mainStart7.png",  "mainStart8.png",
    "mainStart9.png", "mainStart10.png", "mainStart11.png", "mainStart12.png"};
inline constexpr std::array<std::string_view, 2> mainSettings = {"mainSett1.png", "mainSett2.png"};
inline constexpr std::array<std::string_view, 2> mainInfo = {"mainInfo1.png", "mainInfo2.png"};
inline constexpr std::array<std::string_view, 2> infoLink = {"infoLink1.png", "infoLink2.png"};

// Shared back buttons: to the menu before (globalMenu), and on the completion screen (globalBack).
inline constexpr std::array<std::string_view, 2> globalMenu = {"globalMenu1.png", "globalMenu2.png"};
inline constexpr std::array<std::string_view, 2> globalBack = {"globalBack1.png", "globalBack2.png"};

// Set carousel; the promo frames in frame order.
inline constexpr std::string_view puzzleMenuBack = "puzzleMenuBack.jpg";
inline constexpr std::array<std::string_view, 9> promoImages = {"tryIt16.png", "tryIt13.png", "tryIt14.png",
                                                                "tryIt06.png", "tryIt12.png", "tryIt11.png",
                                                                "tryIt04.png", "tryIt10.png", "tryIt05.png"};

// The own pictures' card on the carousel (a set card's size): a frame whose window the game fills with
// the newest picture's thumbnail, drawn ownCardPhotoW wide (4:3) from ownCardPhotoY down.
inline constexpr std::string_view ownPicturesCard = "ownPicturesCard.png";
inline constexpr int setCardHeight = 450;
inline constexpr int ownCardPhotoW = 440, ownCardPhotoY = 28;
// An own picture's thumbnail (its size in pixels) and the mask that rounds its corners: mid grey, so the
// photo shows as it is, its alpha the rounded rectangle.
inline constexpr int ownThumbnailW = 240, ownThumbnailH = 180;
inline constexpr std::string_view ownThumbnailMask = "ownThumbMask.png";

// The grown-ups' own pictures: the info screen's badge opening their list, the list's "+" and the remove
// button on each picture (push buttons).
inline constexpr std::array<std::string_view, 2> ownPicturesBadge = {"ownPictures1.png", "ownPictures2.png"};
inline constexpr int ownPicturesBadgeW = 290, ownPicturesBadgeH = 95;
inline constexpr std::array<std::string_view, 2> ownAdd = {"ownAdd1.png", "ownAdd2.png"};
inline constexpr int ownAddSize = 120;
inline constexpr std::array<std::string_view, 2> ownRemove = {"ownRemove1.png", "ownRemove2.png"};
inline constexpr int ownRemoveSize = 70;

// Settings screen: on/off switch (frame 1 on, 2 off), difficulty (1 easy, 2 hard), the three fishes.
inline constexpr std::string_view settingsBack = "settBack.jpg";
inline constexpr std::array<std::string_view, 2> settingsOnOff = {"settOnOff1.png", "settOnOff2.png"};
inline constexpr std::array<std::string_view, 2> settingsDifficulty = {"settDiff1.png", "settDiff2.png"};
inline constexpr std::array<std::string_view, 3> settingsFish = {"settRyba1.png", "settRyba2.png",
                                                                 "settRyba3.png"};

// Info screen: the two help pages and its buttons.
inline constexpr std::array<std::string_view, 2> infoBackground = {"infoPozadi1.jpg", "infoPozadi2.jpg"};
inline constexpr std::array<std::string_view, 2> infoBack = {"infoZpet1.png", "infoZpet2.png"};
inline constexpr std::array<std::string_view, 2> infoNext = {"infoDalsi1.png", "infoDalsi2.png"};
inline constexpr std::array<std::string_view, 2> moreGames = {"moreGames1.png", "moreGames2.png"};

// Puzzle board: a piece snapped in, a piece dropped away from its place.
inline constexpr std::string_view okSound = "ok.wav";
inline constexpr std::string_view koSound = "ko.wav";

// MonkeyShow effect sounds; okSounds are the "ok<n>.wav" drawn at random, n = 1 to 8.
inline constexpr std::string_view parachuteSound = "padak.wav";
inline constexpr std::string_view brakeSound = "brzda.wav";
inline constexpr std::string_view autoSound = "auto.wav";
inline constexpr std::string_view jumpSound = "skok.wav";
inline constexpr std::string_view skateSound = "skejt.wav";
inline constexpr std::string_view juggleSound = "zonglovani.wav";
inline constexpr std::array<std::string_view, 8> okSounds = {"ok1.wav", "ok2.wav", "ok3.wav", "ok4.wav",
                                                             "ok5.wav", "ok6.wav", "ok7.wav", "ok8.wav"};

// Star images of the bursts, drawn at starSize x starSize.
inline constexpr std::array<std::string_view, 6> starImages = {"hvezda1.png", "hvezda2.png", "hvezda3.png",
                                                               "hvezda4.png", "hvezda5.png", "hvezda6.png"};

// The grown-ups' gate of the child lock: a veil stretched over the screen, its panel, the ten digit keys
// (push buttons "gateDigit<d>1.png" and "gateDigit<d>2.png", d from 0 to 9), the dots of the digits
// entered (empty, filled) and the cancel button (a push button) on the panel's corner.
inline constexpr std::string_view gateVeil = "gateVeil.png";
inline constexpr std::string_view gatePanel = "gatePanel.png";
inline constexpr int gatePanelW = 860, gatePanelH = 560;
inline constexpr int gateKeyW = 120, gateKeyH = 124;
inline constexpr int gateDotSize = 40;
inline constexpr std::array<std::string_view, 2> gateDot = {"gateDot1.png", "gateDot2.png"};
std::array<std::string, 2> gateDigit(int digit);
inline constexpr std::array<std::string_view, 2> gateCancel = {"gateCancel1.png", "gateCancel2.png"};
inline constexpr int gateCancelSize = 100;

// The speech bubble's text font: the game's name for it and the free rounded bold font shipped as it.
inline constexpr std::string_view bubbleFont = "Arial Rounded MT Bold";
inline constexpr std::string_view bubbleFontFile = "fonts/Comfortaa-Bold.ttf";

// Patterned names. Set numbers are written without a leading zero.
std::string setBackground(int set);  // puzzleMenu<N>Back.jpg, the chooser's background
std::string setCard(int set);        // puzzleMenuVyber<N>.png, the carousel card
std::string setTrack(int set);       // puzzleMenuBack<N>.ogg, the set's music
std::string pieceImage(std::string_view fileStem, int piece);  // fileStem + "_NN.png", pieces from 1
std::string monkeyFrame(int type, int step, int frame);        // opiceTT_SS_FF.png
std::string bubbleImage(int bubbleType);                       // bublina<N>.png

}  // namespace files

}  // namespace catalogue
