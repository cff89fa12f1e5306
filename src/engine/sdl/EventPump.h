// The window's event translation: SDL's mouse, fingers, keys and window events into the engine's touches,
// keys and life-cycle events, and what they ask of the main loop.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/TouchIds.h"

namespace engine {

// The engine's name for a key: "back" for Escape and the Android Back key, else SDL's name in lower case.
std::string keyName(SDL_Keycode k);

class EventPump {
  public:
    EventPump(Engine& e, SDL_Window* w) : engine_(e), window_(w) {}

    void handle(const SDL_Event& ev);
    // The run is over: the system ends the application, or the platform was asked to quit (a close
    // request let through, or granted later by the application).
    bool quit() const { return quit_ || engine_.platform().quitting(); }
    // Since the last call: an event came that may change what is drawn (input, a sound ending).
    bool takeFrameRequest() { return std::exchange(frameRequested_, false); }
    // Since the last call: the window's picture was lost or resized, so the next frame is drawn even when
    // nothing in it changed.
    bool takeRedrawRequest() { return std::exchange(redrawRequested_, false); }

  private:
    void window(const SDL_WindowEvent& w);
    void key(const SDL_KeyboardEvent& k);
    void mouse(std::optional<TouchPhase> phase, int x, int y);
    void finger(const SDL_TouchFingerEvent& f, Uint32 type);

    Engine& engine_;
    SDL_Window* window_;
    bool quit_ = false;
    bool frameRequested_ = false;
    bool redrawRequested_ = false;
    TouchIds touches_;
};

}  // namespace engine
