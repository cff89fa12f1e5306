// Web Audio channels. A sound that is not in the assets cannot be opened; one the browser cannot decode,
// or an effect that cannot start (sound not yet allowed by a first tap), ends at once, as if played to its
// end; music waits for the first tap instead, so the menu's track is heard once sound is allowed.
#include "engine/web/WebAudio.h"

#include <emscripten.h>

EM_JS(int, kidsaw_sound_open, (int slot, const char* file),
      { return Module.kidsaw.soundOpen(slot, UTF8ToString(file)); });
EM_JS(void, kidsaw_sound_close, (int slot), { Module.kidsaw.soundClose(slot); });
EM_JS(void, kidsaw_sound_play, (int channel, int slot, int stream, double playId),
      { Module.kidsaw.soundPlay(channel, slot, stream, playId); });
EM_JS(void, kidsaw_sound_halt, (int channel), { Module.kidsaw.soundHalt(channel); });
// The next ended play as channel and play id; false when none is queued.
EM_JS(int, kidsaw_sound_ended, (int* channel, double* playId),
      { return Module.kidsaw.soundEnded(channel, playId); });

namespace engine {

bool WebAudio::openSound(std::uint32_t slot, const std::string& file, bool, std::string& error) {
    if (kidsaw_sound_open(static_cast<int>(slot), platform_.assetName(file).c_str()))
        return true;
    error = "not in the assets";
    return false;
}

void WebAudio::closeSound(std::uint32_t slot) {
    kidsaw_sound_close(static_cast<int>(slot));
}

bool WebAudio::startPlay(int channel, std::uint32_t slot, bool stream, std::uint64_t playId) {
    kidsaw_sound_play(channel, static_cast<int>(slot), stream ? 1 : 0, static_cast<double>(playId));
    return true;
}

void WebAudio::haltPlay(int channel, bool) {
    kidsaw_sound_halt(channel);
}

void WebAudio::update() {
    int channel = 0;
    double playId = 0;
    while (kidsaw_sound_ended(&channel, &playId))
        finished(channel, static_cast<std::uint64_t>(playId));
}

}  // namespace engine
