// Touch, key and life-cycle events as the engine delivers them to the game.
#pragma once

#include <string>
#include <utility>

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
    SystemEvent() = default;
    SystemEvent(std::string eventName, std::string eventType, std::string file = {}, std::string typed = {})
        : name(std::move(eventName)),
          type(std::move(eventType)),
          path(std::move(file)),
          text(std::move(typed)) {}
    std::string name = "system";  // the kind of event; life-cycle events are "system"
    // "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"; "fileDropped" (a
    // file dropped onto the window, `path`) and "textInput" (typed text, `text`, while text input is on).
    std::string type;
    std::string path;  // the dropped file
    std::string text;  // the typed text, UTF-8
};

}  // namespace engine
