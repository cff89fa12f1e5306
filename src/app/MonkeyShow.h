// The monkeyShow of the completion screen as the puzzle screen sees it; the celebration subsystem provides
// it.
#pragma once

#include <functional>

#include "app/ScreenScope.h"
#include "catalogue/FinishedPictures.h"

namespace app {

class MonkeyShow {
  public:
    virtual ~MonkeyShow() = default;
    // `play`: builds one hidden step object per step into monkeyGroup and starts the sequence that
    // the record's monkeyType chooses, at its monkeyX and with its bubbleType. Every object, timer, tween,
    // listener and sound completion of the sequence goes through `scope` (the puzzle screen's), so the end
    // of that screen ends the sequence. The final step calls `startCompletionTimer`, which starts the
    // completion screen's timer (sequence 4 with the effects off does not).
    virtual void play(ScreenScope& scope, const catalogue::FinishedRecord& finishedRecord,
                      std::function<void()> startCompletionTimer) = 0;
};

}  // namespace app
