// Named listeners in installation order, as the engine's keys and system events, the clock's frame
// listeners and each object's touches keep them: a name is installed once, removing an absent name does
// nothing, and a listener may add or remove listeners (itself too) while it is being called.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class Fn>
class NamedListeners {
  public:
    enum class Order { OldestFirst, NewestFirst };
    // Which of the listeners taken at the start of a call still run: those whose own installation is still
    // there (ById), or those whose name is still installed, the listener taken at the start standing for it
    // (ByName).
    enum class Stale { ById, ByName };

    // Both return whether they changed anything.
    bool add(const std::string& name, Fn fn) {
        if (std::any_of(items_.begin(), items_.end(), [&](const Entry& e) { return e.name == name; }))
            return false;
        items_.push_back({nextId_++, name, std::make_shared<Fn>(std::move(fn))});
        return true;
    }
    bool remove(const std::string& name) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Entry& e) { return e.name == name; });
        if (it == items_.end())
            return false;
        items_.erase(it);
        return true;
    }
    bool empty() const { return items_.empty(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : items_)
            out.push_back(e.name);
        return out;
    }

    // Calls `call(fn)` for the listeners installed now, in `order`, skipping those gone in the meantime
    // (as `stale` says) and empty ones, until one returns true; returns whether one did.
    template <class Call>
    bool call(Order order, Stale stale, Call&& call) const {
        std::vector<Entry> taken = items_;
        if (order == Order::NewestFirst)
            std::reverse(taken.begin(), taken.end());
        for (const Entry& t : taken) {
            const bool there = std::any_of(items_.begin(), items_.end(), [&](const Entry& e) {
                return stale == Stale::ById ? e.id == t.id : e.name == t.name;
            });
            if (there && *t.fn && call(*t.fn))
                return true;
        }
        return false;
    }

  private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Entry> items_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
