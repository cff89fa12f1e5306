// Which OpenGL a window would draw through, asked in a child process of its own, so that where the answer
// is a software rasteriser the game itself never loads OpenGL: no context, no rasteriser threads and none
// of the compiler's memory (which stays mapped in a process once loaded).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine {

class GlProbe {
  public:
    // Starts the child. Call before SDL starts in this process and while it has no other thread.
    GlProbe();
    // Ends a child that has not answered and collects it.
    ~GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    // OpenGL's renderer string (GL_RENDERER) for a window of SDL's accelerated renderer; empty when that
    // renderer has no OpenGL or none can be made; nothing when the child could not be started or gave no
    // answer within a few seconds.
    std::optional<std::string> answer();

  private:
    pid_t child_ = -1;
    int from_ = -1;
};

}  // namespace engine
