// The child process that makes one hidden window with SDL's accelerated renderer and reports its OpenGL.
#include "engine/sdl/GlProbe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

// The longest wait for the child's answer: a driver that hangs costs the start this much at most.
constexpr int kAnswerWithinMs = 5000;
// A renderer string is a line; anything longer is cut.
constexpr std::size_t kLongestAnswer = 512;

// GL_RENDERER of the OpenGL context current on this thread, or empty.
std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// The child's whole run: the answer written to `to`, then out without the parent's exit handlers.
[[noreturn]] void probe(int to) {
    std::string answer = "?";
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        answer = "=" + (renderer ? currentGlRenderer() : std::string());
    }
    const ssize_t written = write(to, answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
}

}  // namespace

GlProbe::GlProbe() {
    int ends[2];
    if (pipe(ends) != 0)
        return;
    child_ = fork();
    if (child_ == 0) {
        close(ends[0]);
        probe(ends[1]);
    }
    close(ends[1]);
    if (child_ < 0) {
        close(ends[0]);
        return;
    }
    from_ = ends[0];
}

GlProbe::~GlProbe() {
    if (from_ >= 0)
        close(from_);
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}

std::optional<std::string> GlProbe::answer() {
    if (from_ < 0)
        return std::nullopt;
    std::string got;
    char buffer[256];
    pollfd wait{from_, POLLIN, 0};
    bool ended = false;  // the child closed its end: it has answered all it will
    while (!ended && got.size() < kLongestAnswer && poll(&wait, 1, kAnswerWithinMs) > 0) {
        const ssize_t n = read(from_, buffer, sizeof buffer);
        ended = n <= 0;
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
    }
    close(from_);
    from_ = -1;
    if (!ended)
        kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
    // "=" and the renderer string: an answer; "?" (SDL's video would not start) or nothing: none.
    if (!got.starts_with('='))
        return std::nullopt;
    return got.substr(1);
}

}  // namespace engine
