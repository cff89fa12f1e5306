// The monkey of the completion screen as the puzzle screen sees it; the celebration subsystem provides it.
#pragma once

#include <functional>

#include "app/ScreenScope.h"
#include "catalogue/GalerieDb.h"

namespace app {

class Monkey {
  public:
    virtual ~Monkey() = default;
    // `opiceNacti`: builds one hidden step object per step into opiceGroup and starts the sequence that
    // the record's typOpice chooses, at its opiceX and with its typBublina. Every timer, tween, key or touch
    // listener and sound completion of the sequence goes through `scope` (the puzzle screen's), so the
    // puzzle screen's clean-up ends the sequence. The final step calls `startHotovoTimer`, which starts
    // the completion screen's hotovoTimer (sequence 4 with the effects off does not).
    virtual void opiceNacti(ScreenScope& scope, const catalogue::FinishedRecord& galerieRecord,
                            std::function<void()> startHotovoTimer) = 0;
};

}  // namespace app
