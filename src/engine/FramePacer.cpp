// The frame schedule and the judgement of whether presents wait for the display.
#include "engine/FramePacer.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// A present that takes this long waited for the display: drawing itself is done before it is called.
constexpr double kBlockingPresentMs = 2.0;
// How early a display-paced frame may come: its refresh may come a little before the schedule's time.
constexpr double kDisplaySlackMs = 3.0;
// How much of a late frame the schedule absorbs: the rounding of a wait to whole milliseconds.
constexpr double kRoundingMs = 1.0;
}  // namespace

FramePacer::FramePacer(double periodMs)
    : period_(periodMs),
      deadline_(std::numeric_limits<double>::lowest()),
      lastStart_(std::numeric_limits<double>::lowest()) {}

void FramePacer::frameDone(double startMs, double presentMs) {
    lastPresented_ = presentMs >= 0;
    if (lastPresented_) {
        presentAvg_ = presents_ == 0 ? presentMs : 0.75 * presentAvg_ + 0.25 * presentMs;
        ++presents_;
    }
    deadline_ = std::max(deadline_ + period_, startMs + period_ - kRoundingMs);
    lastStart_ = startMs;
}

bool FramePacer::displayPaces() const {
    return lastPresented_ && refreshHz_ > 0 && refreshHz_ <= 61 && presents_ >= 3 &&
           presentAvg_ >= kBlockingPresentMs;
}

double FramePacer::nextFrameAt() const {
    if (displayPaces())
        return std::min(deadline_, lastStart_ + period_ - kDisplaySlackMs);
    return deadline_;
}

}  // namespace engine
