// Items in reusable slots with generation-checked handles, as the clock keeps its timers and tweens and
// the channel audio its sounds: a handle of an item that has ended is stale and finds nothing, however
// the slot has been reused since.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Clock.h"

namespace engine {

template <class T>
class SlotPool {
  public:
    // A slot for a new item: the one ended last, else a new one. Its value is a fresh T.
    Handle acquire() {
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[i].live = true;
        return {i, slots_[i].gen};
    }
    // Ends a slot's item: its handles go stale, whatever its value held is let go, and the slot is the
    // first reused.
    void release(std::uint32_t slot) {
        Slot& s = slots_[slot];
        s.live = false;
        s.gen = s.gen == UINT32_MAX ? 1 : s.gen + 1;
        s.value = T{};
        free_.push_back(slot);
    }

    // The handle's item while it lives, else null.
    T* find(Handle h) { return valid(h) ? &slots_[h.slot].value : nullptr; }
    const T* find(Handle h) const { return valid(h) ? &slots_[h.slot].value : nullptr; }
    bool valid(Handle h) const {
        return h.gen != 0 && h.slot < slots_.size() && slots_[h.slot].gen == h.gen && slots_[h.slot].live;
    }

    // A slot's item by its number, live or not.
    T& operator[](std::uint32_t slot) { return slots_[slot].value; }
    const T& operator[](std::uint32_t slot) const { return slots_[slot].value; }
    bool live(std::uint32_t slot) const { return slots_[slot].live; }

    // Calls fn(item) for every live item, in slot order.
    template <class Fn>
    void forEachLive(Fn&& fn) const {
        for (const Slot& s : slots_) {
            if (s.live)
                fn(s.value);
        }
    }

  private:
    struct Slot {
        std::uint32_t gen = 1;
        bool live = false;
        T value{};
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
