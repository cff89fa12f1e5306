// The named-listener list and the slot pool the clock, the engine, the display and the audio keep their
// listeners and items in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/NamedListeners.h"
#include "engine/SlotPool.h"

using namespace engine;

namespace {

using Fn = std::function<bool()>;
using List = NamedListeners<Fn>;

// A list of "a", "b", "c" whose "a" does something to the list while it is called; which run after it.
struct Meddling {
    const char* name;
    // The direction in which the listeners are called, counted from when they were added.
    List::Order order;
    // How a listener taken at the start is judged to be still there: by its own installation, or
    // by its name being in the list.
    List::Stale stale;
    std::function<void(List&, std::vector<std::string>&)> meddle;  // what "a" does
    // The expected calls in order. A replacement logs itself as "new b", so it cannot pass for the
    // old one.
    std::vector<std::string> ran;
};
void PrintTo(const Meddling& m, std::ostream* os) {
    *os << m.name;
}

class ListenersCalled : public ::testing::TestWithParam<Meddling> {};

// The list changes while it is being called, which is the risk under test: the call must work from
// what was there when it began and still notice what has gone since.
TEST_P(ListenersCalled, RunThoseTakenAtTheStartThatAreStillThere) {
    const Meddling& m = GetParam();
    List list;
    std::vector<std::string> ran;
    for (const char* n : {"a", "b", "c"}) {
        // The name is copied into the function because the loop variable changes; the list, the
        // log and the case live in the test until the call is over.
        list.add(n, [&, name = std::string(n)] {
            // Logged before "a" changes the list, so "a" comes ahead of whatever its change leads
            // to.
            ran.push_back(name);
            if (name == "a")
                m.meddle(list, ran);
            return false;
        });
    }
    // The list hands each function to this lambda, which does the calling and passes the result
    // back.
    list.call(m.order, m.stale, [](const Fn& f) { return f(); });
    EXPECT_EQ(ran, m.ran);
}

// Removes "b" and installs another under the same name while "a" is still running. The name is
// then present again, but the installation is a different one, which is what separates the two
// ways of judging.
const auto kReplaceB = [](List& l, std::vector<std::string>& ran) {
    l.remove("b");
    l.add("b", [&ran] {
        ran.push_back("new b");
        return false;
    });
};

// The last two cases make the same change. By installation the old "b" is gone and is skipped. By
// name "b" is still there, so the function taken at the start runs, not its replacement, and the
// log says "b" and not "new b". In "newest first", "a" is called last, so it has nothing left to
// affect.
INSTANTIATE_TEST_SUITE_P(Cases, ListenersCalled,
                         ::testing::Values(Meddling{"nothing done",
                                                    List::Order::OldestFirst,
                                                    List::Stale::ById,
                                                    [](List&, auto&) {},
                                                    {"a", "b", "c"}},
                                           Meddling{"newest first",
                                                    List::Order::NewestFirst,
                                                    List::Stale::ById,
                                                    [](List&, auto&) {},
                                                    {"c", "b", "a"}},
                                           Meddling{"one removed is skipped",
                                                    List::Order::OldestFirst,
                                                    List::Stale::ById,
                                                    [](List& l, auto&) { l.remove("c"); },
                                                    {"a", "b"}},
                                           Meddling{"one added waits for the next call",
                                                    List::Order::OldestFirst,
                                                    List::Stale::ById,
                                                    [](List& l, auto&) { l.add("d", [] { return false; }); },
                                                    {"a", "b", "c"}},
                                           Meddling{"one replaced under its name is skipped by installation",
                                                    List::Order::OldestFirst,
                                                    List::Stale::ById,
                                                    kReplaceB,
                                                    {"a", "c"}},
                                           Meddling{"one replaced under its name runs as taken by name",
                                                    List::Order::OldestFirst,
                                                    List::Stale::ByName,
                                                    kReplaceB,
                                                    {"a", "b", "c"}}));

TEST(SlotPool, AnEndedItemsHandleStaysStaleWhenItsSlotIsReused) {
    SlotPool<std::string> pool;
    // A handle is a slot together with a second number; the slot alone could not tell an ended
    // item from the next one put there.
    const Handle first = pool.acquire();
    pool[first.slot] = "first";
    // A second item that stays live throughout, to show that ending and reusing its neighbour
    // leaves it alone.
    const Handle other = pool.acquire();
    pool.release(first.slot);
    // Stale at once, before the slot is used again.
    EXPECT_EQ(pool.find(first), nullptr);
    const Handle again = pool.acquire();
    EXPECT_EQ(again.slot, first.slot) << "the slot ended last is reused first";
    // The slot held "first" before it was ended; the next user must not see that.
    EXPECT_EQ(pool[again.slot], "") << "a fresh value";
    EXPECT_EQ(pool.find(first), nullptr) << "the old handle finds nothing in the reused slot";
    ASSERT_NE(pool.find(again), nullptr);
    EXPECT_TRUE(pool.valid(other));
    EXPECT_FALSE(pool.valid(Handle{})) << "an unset handle";
    EXPECT_FALSE(pool.valid(Handle{99, 1})) << "a slot never made";
    int live = 0;
    pool.forEachLive([&](const std::string&) { ++live; });
    // The two are the second item and the one in the reused slot; the ended item is not counted.
    EXPECT_EQ(live, 2);
}

}  // namespace
