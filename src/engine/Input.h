// Touch, key and life-cycle events as the engine delivers them to the game.
#pragma once

#include <string>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class KeyPhase { Down, Up };

const char* toString(TouchPhase p);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;              // logical units
    double xStart = 0, yStart = 0;    // where this touch began
    int id = 1;                       // touch id: the mouse is touch 1
    DisplayObject* target = nullptr;  // the object whose listener is being called
    double time = 0;                  // virtual or real milliseconds since start
};

struct KeyEvent {
    std::string keyName;  // "back" for Escape and the Android Back key; SDL's lower-case names otherwise
    KeyPhase phase = KeyPhase::Down;
};

// Life-cycle and other system events: name is a human label, type is what the game acts on.
struct SystemEvent {
    std::string name = "system";  // the kind of event; life-cycle events are "system"
    std::string type;  // "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
    std::string path;  // "fileDropped": the file dropped onto the window
    std::string text;  // "textInput": the UTF-8 text typed
};

}  // namespace engine
