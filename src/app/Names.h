// The names others read: listener, timer, tween and layer names as dumps and logs report them. Each is
// spelled here once; the code uses the English constant.
#pragma once

#include <string_view>

namespace app::names {

// Timers.
inline constexpr std::string_view keyBackTimer = "keyBackTimer";
inline constexpr std::string_view promoTimer = "promoTimer";
inline constexpr std::string_view completionTimer = "hotovoTimer";

// Frame listeners.
inline constexpr std::string_view starBurstsFrame = "obnovujParticles";

// Life-cycle listener.
inline constexpr std::string_view systemEvents = "onSystemEvent";

// Back-key listeners.
inline constexpr std::string_view carouselBackKey = "menuKeyBackTouch";
inline constexpr std::string_view chooserBackKey = "podmenuKeyBackTouch";
inline constexpr std::string_view puzzleBackKey = "puzzleKeyBackTouch";
inline constexpr std::string_view infoBackKey = "infoKeyBackTouch";
inline constexpr std::string_view settingsBackKey = "settKeyBackTouch";
inline constexpr std::string_view gateKey = "adultGateKey";

// Touch listeners: the main menu.
inline constexpr std::string_view mainStartTouch = "mainStartTouch";
inline constexpr std::string_view mainSettingsTouch = "mainSettTouch";
inline constexpr std::string_view mainInfoTouch = "mainInfoTouch";
inline constexpr std::string_view storeLinkTouch = "infoLinkTouch";
// The info screen.
inline constexpr std::string_view infoBackTouch = "infoBackTouch";
inline constexpr std::string_view infoPreviousTouch = "infoZpetTouch";
inline constexpr std::string_view infoNextTouch = "infoDalsiTouch";
inline constexpr std::string_view moreGamesTouch = "menuLinkTouch";
// The settings screen.
inline constexpr std::string_view settingsSoundTouch = "settSoundTouch";
inline constexpr std::string_view settingsMusicTouch = "settMusicTouch";
inline constexpr std::string_view settingsEffectsTouch = "settEffectsTouch";
inline constexpr std::string_view settingsDifficultyTouch = "settObtiznostTouch";
inline constexpr std::string_view settingsBackTouch = "settBackTouch";
// The set carousel.
inline constexpr std::string_view carouselStripTouch = "puzzleMenuVyberTouch";
inline constexpr std::string_view carouselBackTouch = "puzzleMenuBackTouch";
inline constexpr std::string_view promoTouch = "infoLinkTryTouch";
// The picture chooser.
inline constexpr std::string_view chooserBackTouch = "puzzlePodmenuBackTouch";
inline constexpr std::string_view chooserPictureTouch = "puzzlePodmenuZvireTouch";
// The board and the completion screen.
inline constexpr std::string_view puzzleBackTouch = "puzzleBackTouch";
inline constexpr std::string_view pieceTouch = "puzzleDilekTouch";
inline constexpr std::string_view finishedTouch = "puzzleZvireHotovoTouch";
// The grown-ups' gate.
inline constexpr std::string_view gateDigitTouch = "gateDigitTouch";
inline constexpr std::string_view gateVeilTouch = "gateVeilTouch";
inline constexpr std::string_view gateCancelTouch = "gateCancelTouch";
// The monkeyShow's answers to a touch, by sequence.
inline constexpr std::string_view monkey1Touch = "opice1Touch";
inline constexpr std::string_view monkey2Touch = "opice2Touch";
inline constexpr std::string_view monkey3Touch = "opice3Touch";
inline constexpr std::string_view monkey5Touch = "opice5Touch";
inline constexpr std::string_view monkey6Touch = "opice6Touch";
inline constexpr std::string_view monkey7Touch = "opice7Touch";

// The monkeyShow's timers and tweens, sequence by sequence.
inline constexpr std::string_view monkeyRepeat1 = "opicePrehraj1";
inline constexpr std::string_view monkeyNext1_1 = "opicePokracuj1_1";
inline constexpr std::string_view monkeyNext1_2 = "opicePokracuj1_2";
inline constexpr std::string_view monkeyNext2_1 = "opicePokracuj2_1";
inline constexpr std::string_view monkeyNext3_1 = "opicePokracuj3_1";
inline constexpr std::string_view monkeyNext3_2 = "opicePokracuj3_2";
inline constexpr std::string_view monkeyNext4_1 = "opicePokracuj4_1";
inline constexpr std::string_view monkeyNext4_2 = "opicePokracuj4_2";
inline constexpr std::string_view monkeyNext4_3 = "opicePokracuj4_3";
inline constexpr std::string_view monkeyNext4_4 = "opicePokracuj4_4";
inline constexpr std::string_view monkeyNext4_5 = "opicePokracuj4_5";
inline constexpr std::string_view monkeyNext5_1 = "opicePokracuj5_1";
inline constexpr std::string_view monkeyNext5_2 = "opicePokracuj5_2";
inline constexpr std::string_view monkeyNext6_1 = "opicePokracuj6_1";
inline constexpr std::string_view monkeyNext6_2 = "opicePokracuj6_2";
inline constexpr std::string_view monkeyNext7_1 = "opicePokracuj7_1";
inline constexpr std::string_view monkeyNext7_3 = "opicePokracuj7_3";

// The carousel's tweens.
inline constexpr std::string_view slideTween = "slide";
inline constexpr std::string_view snapBackTween = "snapBack";

// What the grown-ups' gate is asked for ("asks" in dumps).
inline constexpr std::string_view gateAsksSettings = "settings";
inline constexpr std::string_view gateAsksLink = "link";
inline constexpr std::string_view gateAsksClose = "close";
inline constexpr std::string_view gateAsksLeaveFullscreen = "leaveFullscreen";
inline constexpr std::string_view gateAsksPictures = "pictures";

// The own pictures: the info screen's badge, the list's buttons, its Back key, typing and drops.
inline constexpr std::string_view ownPicturesTouch = "ownPicturesTouch";
inline constexpr std::string_view ownAddTouch = "ownAddTouch";
inline constexpr std::string_view ownRemoveTouch = "ownRemoveTouch";
inline constexpr std::string_view ownCountTouch = "ownCountTouch";
inline constexpr std::string_view ownBackTouch = "ownBackTouch";
inline constexpr std::string_view ownBackKey = "ownKeyBackTouch";
inline constexpr std::string_view ownNameKey = "ownNameKey";
inline constexpr std::string_view ownSystemEvents = "ownSystemEvents";
// A dump's fields of the own pictures' screen.
inline constexpr std::string_view ownPiecesState = "ownPieces";
inline constexpr std::string_view ownNamingState = "ownNaming";
inline constexpr std::string_view ownMessageState = "ownMessage";

// The game's own fields of objects in dumps: a piece's seat, the finished object's movement.
inline constexpr std::string_view seatedField = "sedi";
inline constexpr std::string_view movementField = "pohyb";

// The screens' own fields of a dump's "state".
inline constexpr std::string_view promoFrameState = "promoFrame";
inline constexpr std::string_view infoPageState = "infoPage";
inline constexpr std::string_view puzzleDoneState = "puzzleDone";

// The fields of the catalogue's records in query answers.
inline constexpr std::string_view recordIndex = "index";
inline constexpr std::string_view recordName = "nazev";
inline constexpr std::string_view recordX = "sX";
inline constexpr std::string_view recordY = "sY";
inline constexpr std::string_view recordSound = "zvuk";
inline constexpr std::string_view recordFileStem = "syntax";
inline constexpr std::string_view recordCompleted = "pouzite";
inline constexpr std::string_view recordMonkeyType = "typOpice";
inline constexpr std::string_view recordMonkeyX = "opiceX";
inline constexpr std::string_view recordBubbleType = "typBublina";
inline constexpr std::string_view recordCount = "pocet";
inline constexpr std::string_view recordAssembled = "sourSlozene";
inline constexpr std::string_view recordScattered = "sourNeslozene";
inline constexpr std::string_view recordStepFrames = "snimku";

// Groups: the nine layers, bottom first, the monkeyShow's bubble and the gate.
inline constexpr std::string_view sceneLayer = "sceneGroup";
inline constexpr std::string_view mainMenuLayer = "mainMenuGroup";
inline constexpr std::string_view settingsButtonsLayer = "settButtonsGroup";
inline constexpr std::string_view settingsFishLayer = "settFishGroup";
inline constexpr std::string_view selectionLayer = "selectionGroup";
inline constexpr std::string_view chooserLayer = "podmenuGroup";
inline constexpr std::string_view piecesLayer = "piecesGroup";
inline constexpr std::string_view puzzleButtonsLayer = "puzzleButtonsGroup";
inline constexpr std::string_view monkeyLayer = "opiceGroup";
inline constexpr std::string_view bubbleGroup = "bublina";
inline constexpr std::string_view gateGroup = "adultGate";

}  // namespace app::names
