// Frame pacing for a host on a real clock: never more than one frame per 1000/60 ms, whether or not the
// display waits for its vertical blank, judged by how long presents take rather than by what the driver
// says.
#pragma once

namespace engine {

class FramePacer {
  public:
    explicit FramePacer(double periodMs);

    // The display's refresh rate in Hz; 0 when unknown.
    void setRefreshRate(int hz) { refreshHz_ = hz; }
    // A frame started at `startMs` (the host's clock, ms); `presentMs` is how long its present took, or
    // negative when the frame drew nothing.
    void frameDone(double startMs, double presentMs);
    // The earliest time the next frame may start. Frames keep to a fixed schedule, so they average
    // exactly one per period although each wait is rounded; a frame late by more than a millisecond
    // moves the schedule instead of being followed by a quick one.
    double nextFrameAt() const;
    // The last frame's present waited for a display of 60 Hz or less, so the display paces the next frame:
    // it may start as soon as that present returned, and waiting for the schedule could miss a refresh.
    bool displayPaces() const;

  private:
    double period_;
    int refreshHz_ = 0;
    double deadline_;        // the next frame's scheduled start
    double lastStart_;       // start of the last frame
    double presentAvg_ = 0;  // moving average of present times, ms
    int presents_ = 0;
    bool lastPresented_ = false;
};

}  // namespace engine
