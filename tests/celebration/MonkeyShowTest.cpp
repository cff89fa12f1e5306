// The monkeyShow's seven sequences on the virtual clock: their sounds and steps at their times, the effects
// setting, the bubble, the touches, and leaving at any moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "celebration/MonkeyFixture.h"
#include "celebration/ScriptedMonkeyShow.h"

namespace {

using celebration::ScriptedMonkeyShow;
namespace fs = std::filesystem;
using testing_support::kAutoMs;
using testing_support::kBrakeMs;
using testing_support::kNameMs;
using testing_support::kOkMs;
using testing_support::kZongloveniMs;
using testing_support::MonkeyFixture;
using testing_support::Seen;

constexpr double kFrame = engine::kFrameMs;
constexpr double kSliver = 1e-6;

// Set 4's pictures 1 to 7 run sequences 1 to 7 in picture order.
struct Picture {
    int set;
    const char* name;
};
constexpr Picture kBySequence[] = {{4, "princess"}, {4, "ring"},    {4, "tiara"}, {4, "bracelet"},
                                   {4, "fan"},      {4, "earring"}, {4, "dress"}};

constexpr const char* kHandler[] = {"opice1Touch", "opice2Touch", "opice3Touch", "opice3Touch",
                                    "opice5Touch", "opice6Touch", "opice7Touch"};

struct Timeline {
    int sequence;
    bool effects;
    // Where the final step and the bubble stand at the end (screen units), and the final step's rest.
    int finalStep;
    double stepX, stepY, bubbleX, bubbleY;
    int restPicture;
    std::vector<Seen> expected;
};

// Times in ms from play, with the stand-in lengths of the fixture.
std::vector<Timeline> timelines() {
    const double s2 = 500 + kOkMs;         // sequence 2's final step
    const double s4 = 800 + 2000;          // sequence 4's
    const double s6 = 1700 + 1000;         // sequence 6's, before its "ok"
    const double s7 = 500 + kOkMs + 1500;  // sequence 7's
    const std::vector<Seen> drop = {{0, "padak.wav"}, {0, "step 1"},    {700, "ok"},
                                    {2000, "step 2"}, {2000, "once 2"}, {2500, "step 3"},
                                    {2500, "once 3"}, {2500, "bubble"}, {2500, "hotovo"}};
    const std::vector<Seen> fade = {{0, "step 1"},  {500, "loop 1"}, {500, "ok"},
                                    {s2, "step 2"}, {s2, "bubble"},  {s2, "hotovo"}};
    const std::vector<Seen> brake = {{0, "step 1"},    {0, "loop 1"},       {1000, "step 2"},
                                     {1000, "once 2"}, {1000, "brzda.wav"}, {1000 + kBrakeMs, "auto.wav"},
                                     {2000, "step 3"}, {2000, "bubble"},    {2000, "hotovo"}};
    const std::vector<Seen> hops = {{0, "step 1"},   {0, "loop 1"}, {0, "skok.wav"}, {800, "step 2"},
                                    {800, "once 2"}, {800, "ok"},   {s4, "step 3"},  {s4, "bubble"}};
    const std::vector<Seen> skate = {
        {0, "skejt.wav"}, {0, "step 1"},  {0, "loop 1"},  {1700, "step 2"}, {1700, "once 2"},
        {s6, "step 3"},   {s6, "bubble"}, {s6, "loop 3"}, {s6, "ok"},       {s6 + kOkMs, "hotovo"}};
    const std::vector<Seen> juggle = {{0, "step 1"},
                                      {500, "loop 1"},
                                      {500, "ok"},
                                      {500 + kOkMs, "halt 1@1"},
                                      {500 + kOkMs, "step 2"},
                                      {500 + kOkMs, "once 2"},
                                      {500 + kOkMs, "zonglovani.wav"},
                                      {s7, "step 1"},
                                      {s7, "bubble"},
                                      {s7, "hotovo"}};
    const auto with = [](std::vector<Seen> v, const std::vector<Seen>& more) {
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const std::vector<Seen> spoken3 = {{2000, "loop 3"}, {2000, "name"}, {2000 + kNameMs, "halt 3@1"}};
    return {
        {1, true, 3, 10, 210, 50, 390, 8, with(drop, {{2500, "name"}})},
        {1, false, 3, 10, 210, 50, 390, 8, drop},
        {2, true, 2, 10, 440, 50, 360, 1,
         with(fade, {{s2, "loop 2"}, {s2, "name"}, {s2 + kNameMs, "halt 2@1"}})},
        {2, false, 2, 10, 440, 50, 360, 1, fade},
        {3, true, 3, 850, 445, 990, 375, 1, with(brake, spoken3)},
        {3, false, 3, 850, 445, 990, 375, 1, brake},
        {4, true, 3, 970, 427, 990, 357, 1,
         with(hops, {{s4, "loop 3"}, {s4, "name"}, {s4, "hotovo"}, {s4 + kNameMs, "halt 3@1"}})},
        {4, false, 3, 970, 427, 990, 357, 1, hops},  // no replay
        {5, true, 3, -55, 500, 85, 430, 1, with(brake, spoken3)},
        {5, false, 3, -55, 500, 85, 430, 1, brake},
        {6, true, 3, 850, 470, 990, 400, 3,
         with(skate, {{s6 + kOkMs, "name"}, {s6 + kOkMs + kNameMs, "halt 3@3"}})},
        {6, false, 3, 850, 470, 990, 400, 3, with(skate, {{s6 + kOkMs, "halt 3@3"}})},
        {7, true, 1, 10, 470, 50, 410, 1,
         with(juggle, {{s7, "loop 1"}, {s7, "name"}, {s7 + kNameMs, "halt 1@1"}})},
        {7, false, 1, 10, 470, 50, 410, 1, juggle},
    };
}

void PrintTo(const Timeline& t, std::ostream* os) {
    *os << "sequence " << t.sequence << (t.effects ? ", effects on" : ", effects off");
}

double lastTime(const Timeline& t) {
    double end = 0;
    for (const Seen& s : t.expected) {
        end = std::max(end, s.t);
    }
    return end;
}

std::vector<Seen> sortedByWhat(std::vector<Seen> v) {
    std::stable_sort(v.begin(), v.end(), [](const Seen& a, const Seen& b) {
        return a.what != b.what ? a.what < b.what : a.t < b.t;
    });
    return v;
}

class MonkeyShow : public MonkeyFixture {};

class Sequences : public MonkeyFixture, public ::testing::WithParamInterface<Timeline> {};

// Every sound, step, loop, stop, bubble and replay of the sequence happens, each once and within a frame
// of its time, and nothing else does; then the monkeyShow rests where the sequence leaves it.
TEST_P(Sequences, RunStepByStepAtTheirTimesAndRestWhereTheyEnd) {
    const Timeline& t = GetParam();
    const Picture& p = kBySequence[t.sequence - 1];
    complete(p.set, p.name, t.effects);
    rig_->advance(lastTime(t) + 2000);

    const std::vector<Seen> want = sortedByWhat(t.expected);
    const std::vector<Seen> got = sortedByWhat(seen_);
    std::vector<std::string> wantWhat, gotWhat;
    for (const Seen& s : want) {
        wantWhat.push_back(s.what);
    }
    for (const Seen& s : got) {
        gotWhat.push_back(s.what);
    }
    ASSERT_EQ(gotWhat, wantWhat);
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].what);
        EXPECT_GE(got[i].t, want[i].t - kSliver);
        EXPECT_LT(got[i].t, want[i].t + kFrame + kSliver);
    }

    const engine::Animation& last = step(t.finalStep);
    EXPECT_TRUE(last.visible);
    EXPECT_EQ(last.x, t.stepX);
    EXPECT_EQ(last.y, t.stepY);
    EXPECT_EQ(last.alpha, 1);
    EXPECT_EQ(last.playState(), engine::PlayState::Stopped);
    EXPECT_EQ(last.frame(), t.restPicture);
    for (int k = 1; k <= static_cast<int>(monkeyLayer().numChildren()) - 1; ++k) {
        EXPECT_EQ(step(k).visible, k == t.finalStep) << "step " << k;
    }
    const engine::Group* b = bubble();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(monkeyLayer().children().back().get(), b);
    EXPECT_EQ(b->x, t.bubbleX);
    EXPECT_EQ(b->y, t.bubbleY);
    // The touch handler goes on the final step and the bubble with the effects on, nowhere without them.
    const std::vector<std::string> handlers =
        t.effects ? std::vector<std::string>{kHandler[t.sequence - 1]} : std::vector<std::string>{};
    EXPECT_EQ(last.touchListenerNames(), handlers);
    EXPECT_EQ(b->touchListenerNames(), handlers);
}

INSTANTIATE_TEST_SUITE_P(EachSequence, Sequences, ::testing::ValuesIn(timelines()), [](const auto& info) {
    return "Sequence" + std::to_string(info.param.sequence) +
           (info.param.effects ? "EffectsOn" : "EffectsOff");
});

// ---- paces: each move at its ease, sampled mid-way

struct Pace {
    int sequence;
    double at;  // ms from play
    double start, duration;
    engine::Ease ease;
    double x0, y0, x1, y1, alpha0, alpha1;  // step 1's values at the start and at the end of the move
};

void PrintTo(const Pace& c, std::ostream* os) {
    *os << "sequence " << c.sequence << " at " << c.at << " ms";
}

double eased(engine::Ease e, double p) {
    return e == engine::Ease::Linear ? p : p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
}

class Paces : public MonkeyFixture, public ::testing::WithParamInterface<Pace> {};

TEST_P(Paces, StepOneMovesAtItsEase) {
    const Pace& c = GetParam();
    const Picture& p = kBySequence[c.sequence - 1];
    complete(p.set, p.name);
    rig_->advance(c.at);
    const double k = eased(c.ease, (now() - c.start) / c.duration);
    const engine::Animation& a = step(1);
    EXPECT_NEAR(a.x, c.x0 + (c.x1 - c.x0) * k, 1e-6);
    EXPECT_NEAR(a.y, c.y0 + (c.y1 - c.y0) * k, 1e-6);
    EXPECT_NEAR(a.alpha, c.alpha0 + (c.alpha1 - c.alpha0) * k, 1e-6);
}

using engine::Ease;
INSTANTIATE_TEST_SUITE_P(EachMove, Paces,
                         ::testing::Values(Pace{1, 450, 0, 2000, Ease::InOutQuad, 21, -410, 21, 191, 1, 1},
                                           Pace{1, 1500, 0, 2000, Ease::InOutQuad, 21, -410, 21, 191, 1, 1},
                                           Pace{2, 120, 0, 500, Ease::InOutQuad, 10, 440, 10, 440, 0, 1},
                                           Pace{3, 700, 0, 1000, Ease::InOutQuad, 1310, 445, 850, 445, 1, 1},
                                           Pace{4, 70, 0, 200, Ease::Linear, 1310, 410, 1210, 310, 1, 1},
                                           Pace{4, 290, 200, 200, Ease::Linear, 1210, 310, 1110, 210, 1, 1},
                                           Pace{4, 480, 400, 200, Ease::Linear, 1110, 210, 1010, 360, 1, 1},
                                           Pace{4, 650, 600, 200, Ease::Linear, 1010, 360, 970, 427, 1, 1},
                                           Pace{5, 300, 0, 1000, Ease::InOutQuad, -540, 500, -55, 500, 1, 1},
                                           Pace{6, 1200, 0, 1700, Ease::InOutQuad, 1310, 470, 850, 470, 1, 1},
                                           Pace{7, 400, 0, 500, Ease::InOutQuad, 10, 470, 10, 470, 0, 1}),
                         [](const auto& info) {
                             return "Sequence" + std::to_string(info.param.sequence) + "At" +
                                    std::to_string(static_cast<int>(info.param.at));
                         });

// ---- the steps as built

TEST_F(MonkeyShow, StepsAreHiddenAnimationsOfTheirPicturesAtTheTablesPlaces) {
    complete(4, "bracelet");  // sequence 4: 15, 14 and 5 pictures
    ASSERT_EQ(monkeyLayer().numChildren(), 3u);
    const int pictures[] = {15, 14, 5};
    const double places[][2] = {{1310, 410}, {970, 427}, {970, 427}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const engine::Animation& a = step(k);
        EXPECT_EQ(a.numFrames(), pictures[k - 1]);
        EXPECT_EQ(a.files().back(), catalogue::files::monkeyFrame(4, k, pictures[k - 1]));
        EXPECT_EQ(a.visible, k == 1);  // step 1 is shown at once, the others wait hidden
        if (k > 1) {
            EXPECT_EQ(a.x, places[k - 1][0]);
            EXPECT_EQ(a.y, places[k - 1][1]);
        }
    }
}

TEST_F(MonkeyShow, ATypeBeyondSevenRunsSequenceSevenWithItsOwnPictureNames) {
    complete(4, "ring", true, [](catalogue::FinishedRecord& r) { r.monkeyType = 8; });
    ASSERT_EQ(monkeyLayer().numChildren(), 2u);
    EXPECT_EQ(step(1).files().front(), "opice08_01_01.png");
    EXPECT_EQ(step(2).numFrames(), 19);
    EXPECT_EQ(step(1).alpha, 0);  // fading in, as sequence 7 does
    rig_->advance(500 + kOkMs + 1500 + kFrame);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->x, 50);
    EXPECT_EQ(bubble()->y, 410);
    EXPECT_EQ(step(1).touchListenerNames(), std::vector<std::string>{"opice7Touch"});
}

// ---- the bubble

struct Name {
    int set;
    const char* name;
    const char* shown;
    bool shrinks;
};

void PrintTo(const Name& n, std::ostream* os) {
    *os << n.name << " of set " << n.set;
}

class Bubbles : public MonkeyFixture, public ::testing::WithParamInterface<Name> {};

// The name in capitals at 60, shrunk by hundredths only as far as it must to be no wider than the bubble
// less 20, centred across the bubble and in its top 65 units, lowered by 12.8 % of its height.
TEST_P(Bubbles, ShowTheNameInCapitalsShrunkToFit) {
    const Name& n = GetParam();
    complete(n.set, n.name);
    rig_->advance(5000);
    ASSERT_NE(bubble(), nullptr);
    const auto& kids = bubble()->children();
    ASSERT_EQ(kids.size(), 2u);
    const auto& image = dynamic_cast<const engine::Image&>(*kids[0]);
    const auto& text = dynamic_cast<const engine::Text&>(*kids[1]);
    EXPECT_EQ(image.file(), "bublina1.png");
    EXPECT_EQ(image.x, 0);
    EXPECT_EQ(image.y, 0);
    EXPECT_EQ(text.text(), n.shown);
    EXPECT_EQ(text.font(), catalogue::files::bubbleFont);
    EXPECT_EQ(text.fontSize(), 60);
    EXPECT_EQ(text.xScale, text.yScale);
    const double w = text.width() * text.xScale, h = text.height() * text.yScale;
    EXPECT_LE(w, image.width() - 20);
    if (n.shrinks) {
        EXPECT_LT(text.xScale, 1);
        EXPECT_GT(text.width() * (text.xScale + 0.01), image.width() - 20);
        EXPECT_NEAR(text.xScale * 100, std::round(text.xScale * 100), 1e-9);
    } else {
        EXPECT_EQ(text.xScale, 1);
    }
    EXPECT_NEAR(text.x, (image.width() - w) / 2, 1e-9);
    EXPECT_NEAR(text.y, (65 - h) / 2 + 0.128 * h, 1e-9);
    // The dump shows the bubble as a group of its image and its text.
    const auto dumped = layer("opiceGroup").back();
    EXPECT_EQ(dumped["kind"], "group");
    EXPECT_EQ(dumped["children"][1]["text"], n.shown);
    EXPECT_EQ(dumped["children"][1]["xScale"].get<double>(), text.xScale);
}

INSTANTIATE_TEST_SUITE_P(
    ShortAndLong, Bubbles,
    ::testing::Values(Name{4, "ring", "RING", false}, Name{1, "watering can", "WATERING CAN", true},
                      Name{2, "jack in the box", "JACK IN THE BOX", true},
                      Name{2, "rubik's cube", "MAGIC CUBE", true}, Name{2, "PLAY-DOH", "PLAY DOUGH", true},
                      Name{3, "wizzard", "WIZARD", false}, Name{8, "guinea-pig", "GUINEA PIG", true}),
    [](const auto& info) {
        std::string s = info.param.shown;
        std::erase_if(s, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return s;
    });

// A bubble whose image is missing has no width to fit the name into: the name stops shrinking at its
// least size, and the sequence goes on to its end.
TEST_F(MonkeyShow, ABubbleWithoutItsImageStillEnds) {
    fs::remove(assets_.path() / catalogue::files::bubbleImage(1));
    complete(4, "ring");
    rig_->advance(3000);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->child(1)->xScale, 0.01);
    EXPECT_EQ(count("hotovo"), 1);
}

struct BubbleType {
    int sequence;
    int bubbleType;
    bool made;
    double x, y;  // relative to the final step
};

void PrintTo(const BubbleType& c, std::ostream* os) {
    *os << "sequence " << c.sequence << ", bubble type " << c.bubbleType;
}

class BubbleTypes : public MonkeyFixture, public ::testing::WithParamInterface<BubbleType> {};

// Sequences 2 and 7 place type 3 on their own offsets; other types make no bubble, and then the final
// step alone takes the touch handler; the rest of the ending is the same.
TEST_P(BubbleTypes, MakeTheirBubbleOrNone) {
    const BubbleType& c = GetParam();
    const Picture& p = kBySequence[c.sequence - 1];
    complete(p.set, p.name, true, [&c](catalogue::FinishedRecord& r) { r.bubbleType = c.bubbleType; });
    rig_->advance(6000);
    EXPECT_EQ(count("hotovo"), 1);
    EXPECT_EQ(count("name"), 1);
    const int final = ScriptedMonkeyShow::ending(c.sequence).finalStep;
    const engine::Animation& last = step(final);
    EXPECT_EQ(last.touchListenerNames(), std::vector<std::string>{kHandler[c.sequence - 1]});
    if (!c.made) {
        EXPECT_EQ(bubble(), nullptr);
        return;
    }
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(dynamic_cast<const engine::Image&>(*bubble()->child(0)).file(),
              catalogue::files::bubbleImage(c.bubbleType));
    EXPECT_EQ(bubble()->x - last.x, c.x);
    EXPECT_EQ(bubble()->y - last.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(OneAndThreeAndOthers, BubbleTypes,
                         ::testing::Values(BubbleType{2, 3, true, 0, -80}, BubbleType{7, 3, true, 0, -60},
                                           BubbleType{2, 2, false, 0, 0}, BubbleType{3, 3, false, 0, 0},
                                           BubbleType{1, 0, false, 0, 0}),
                         [](const auto& info) {
                             return "Sequence" + std::to_string(info.param.sequence) + "Type" +
                                    std::to_string(info.param.bubbleType);
                         });

// ---- touches on the monkeyShow and its bubble

struct Answer {
    int sequence;
    int loops;  // the step that plays in a loop while the name sounds, 0 for none
    int rest;   // the picture the final step rests on
};

void PrintTo(const Answer& a, std::ostream* os) {
    *os << kHandler[a.sequence - 1] << " in sequence " << a.sequence;
}

class Touches : public MonkeyFixture, public ::testing::WithParamInterface<Answer> {
  protected:
    // Plays the sequence to its end, the name over.
    void finish() {
        const Picture& p = kBySequence[GetParam().sequence - 1];
        complete(p.set, p.name);
        rig_->advance(6000);
        ASSERT_EQ(count("name"), 1);
    }
    engine::Animation& last() { return step(ScriptedMonkeyShow::ending(GetParam().sequence).finalStep); }
    // The name plays again on the speech channel, the answer's step loops until the name is over, then
    // the final step rests where the sequence left it.
    void expectAnswer(int names) {
        const Answer& a = GetParam();
        EXPECT_EQ(count("name"), names);
        if (a.loops != 0) {
            EXPECT_EQ(step(a.loops).playState(), engine::PlayState::Loop);
        }
        rig_->advance(kNameMs - kFrame);
        if (a.loops != 0) {
            EXPECT_EQ(step(a.loops).playState(), engine::PlayState::Loop);
        }
        rig_->advance(2 * kFrame);
        EXPECT_EQ(last().playState(), engine::PlayState::Stopped);
        EXPECT_EQ(last().frame(), a.rest);
    }
};

TEST_P(Touches, OnTheFinalStepOrTheBubbleSayTheNameAgain) {
    finish();
    tapOn(last());
    expectAnswer(2);
    tapOn(*bubble());
    expectAnswer(3);
    // A touch that leaves the monkeyShow before it ends, and a cancelled one, do nothing.
    touchAt(last(), engine::TouchPhase::Began);
    rig_->engine().injectTouch(engine::TouchPhase::Ended, 640, 5);
    touchAt(*bubble(), engine::TouchPhase::Began);
    touchAt(*bubble(), engine::TouchPhase::Cancelled);
    rig_->advance(kFrame);
    EXPECT_EQ(count("name"), 3);
    EXPECT_EQ(count("hotovo"), 1);
}

// A touch while the name sounds starts it again: the animation stops only when the newest play is over.
TEST_P(Touches, WhileTheNameSoundsRestartIt) {
    finish();
    tapOn(last());
    rig_->advance(kNameMs / 2);
    tapOn(*bubble());
    expectAnswer(3);
    const auto speech = std::count_if(
        rig_->soundEvents().begin(), rig_->soundEvents().end(),
        [](const auto& e) { return e.event == "play" && e.channel == app::Sounds::speechChannel; });
    EXPECT_EQ(speech, 3);
}

INSTANTIATE_TEST_SUITE_P(EachHandler, Touches,
                         ::testing::Values(Answer{1, 0, 8}, Answer{2, 2, 1}, Answer{3, 3, 1}, Answer{4, 3, 1},
                                           Answer{5, 3, 1}, Answer{6, 3, 3}, Answer{7, 1, 1}),
                         [](const auto& info) {
                             return std::string(kHandler[info.param.sequence - 1]) + "InSequence" +
                                    std::to_string(info.param.sequence);
                         });

// With the effects off the monkeyShow takes no touch: it reaches what lies beneath.
TEST_F(MonkeyShow, WithTheEffectsOffTouchesPassThrough) {
    for (int sequence = 1; sequence <= 7; ++sequence) {
        SCOPED_TRACE(sequence);
        const Picture& p = kBySequence[sequence - 1];
        complete(p.set, p.name, false);
        // Wider than the screen: sequence 5's monkeyShow stands partly beyond its left edge.
        auto beneath = rig_->engine().newImageRect("beneath.png", 2560, 1600);
        beneath->x = -640;
        beneath->y = -400;
        int reached = 0;
        beneath->addTouchListener("probe", [&reached](engine::TouchEvent& e) {
            reached += e.phase == engine::TouchPhase::Ended ? 1 : 0;
            return true;
        });
        game_->layers.piecesGroup->insert(beneath);
        rig_->advance(6000);
        tapOn(step(ScriptedMonkeyShow::ending(sequence).finalStep));
        tapOn(*bubble());
        EXPECT_EQ(reached, 2);
        EXPECT_EQ(count("name"), 0);
    }
}

// Only the seventh sequence's stop waits for the name to play to its end; the others stop the animation
// either way.
TEST_F(MonkeyShow, ANameStoppedBeforeItsEndLeavesSequenceSevenLooping) {
    const int sequences[] = {3, 7};
    for (const int sequence : sequences) {
        SCOPED_TRACE(sequence);
        const Picture& p = kBySequence[sequence - 1];
        complete(p.set, p.name);
        rig_->advance(6000);
        engine::Animation& last = step(ScriptedMonkeyShow::ending(sequence).finalStep);
        tapOn(last);
        rig_->advance(kNameMs / 2);
        rig_->audio().stop(app::Sounds::speechChannel);
        rig_->advance(kNameMs);
        EXPECT_EQ(last.playState(), sequence == 7 ? engine::PlayState::Loop : engine::PlayState::Stopped);
    }
}

// ---- sounds cut short

void stopPlaying(engine::Audio& audio, const std::string& prefix) {
    for (const engine::ChannelInfo& c : audio.playing()) {
        if (c.file.rfind(prefix, 0) == 0) {
            audio.stop(c.channel);
        }
    }
}

TEST_F(MonkeyShow, AStoppedOkEndsSequenceSevenButNotSequenceTwo) {
    complete(4, "dress");  // sequence 7
    rig_->advance(500 + kOkMs / 2);
    stopPlaying(rig_->audio(), "ok");
    rig_->advance(5000);
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_EQ(count("name"), 0);
    EXPECT_EQ(count("hotovo"), 0);
    EXPECT_EQ(count("zonglovani.wav"), 0);
    EXPECT_TRUE(step(1).visible);
    EXPECT_EQ(step(1).playState(), engine::PlayState::Loop);

    complete(4, "ring");  // sequence 2
    rig_->advance(500 + kOkMs / 2);
    const double stopped = now();
    stopPlaying(rig_->audio(), "ok");
    rig_->advance(kFrame);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(count("hotovo"), 1);
    EXPECT_LT(seen_.back().t - stopped, kFrame + kSliver);
}

TEST_F(MonkeyShow, AutoFollowsOnlyABrakeThatPlayedToItsEnd) {
    for (const Picture& p : {kBySequence[2], kBySequence[4]}) {
        SCOPED_TRACE(p.name);
        complete(p.set, p.name);
        rig_->advance(1000 + kBrakeMs / 2);
        stopPlaying(rig_->audio(), "brzda");
        rig_->advance(5000);
        EXPECT_EQ(count("brzda.wav"), 1);
        EXPECT_EQ(count("auto.wav"), 0);
        EXPECT_EQ(count("hotovo"), 1);  // the rest of the sequence goes on
    }
}

// ---- the "ok" sounds' draws

TEST_F(MonkeyShow, OkSoundsAreDrawnFromOneToEightWithoutShiftingTheMusic) {
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        complete(4, "bracelet", true, {}, seed);  // one "ok"
        rig_->advance(900);
        for (const engine::SoundEvent& e : rig_->soundEvents()) {
            if (e.event == "play" && e.file.rfind("ok", 0) == 0) {
                drawn.insert(e.file);
            }
        }
        // The music's draw after the monkeyShow's is the platform's next number, as if the monkeyShow drew
        // none.
        game_->sounds.startRandomTrack();
        engine::headless::HeadlessPlatform same("", "", seed);
        EXPECT_EQ(musicFile(), catalogue::files::setTrack(same.random(11)));
    }
    EXPECT_EQ(drawn,
              (std::set<std::string>(catalogue::files::okSounds.begin(), catalogue::files::okSounds.end())));
}

// ---- leaving at any moment

struct Frozen {
    double x, y, alpha;
    bool visible;
    int frame;
    engine::PlayState play;
    bool operator==(const Frozen&) const = default;
};

void PrintTo(const Frozen& f, std::ostream* os) {
    *os << "(" << f.x << ", " << f.y << ") alpha " << f.alpha << (f.visible ? " shown" : " hidden")
        << " picture " << f.frame << " play " << static_cast<int>(f.play);
}

Frozen freeze(const engine::DisplayObject& o) {
    const auto* a = dynamic_cast<const engine::Animation*>(&o);
    return {
        o.x, o.y, o.alpha, o.visible, a ? a->frame() : 0, a ? a->playState() : engine::PlayState::Stopped};
}

class Leaving : public MonkeyFixture, public ::testing::WithParamInterface<Timeline> {};

// The clean-up at any moment of the sequence (every 100 ms, and a frame before and after each of its
// events) leaves nothing of the monkeyShow acting: no sound starts, no step, tween or timer runs, no replay.
TEST_P(Leaving, AtAnyMomentLeavesNothingActing) {
    const Timeline& t = GetParam();
    const Picture& p = kBySequence[t.sequence - 1];
    std::set<double> moments;
    for (double ms = 0; ms <= lastTime(t) + 500; ms += 100) {
        moments.insert(ms);
    }
    for (const Seen& s : t.expected) {
        moments.insert(std::max(0.0, s.t - kFrame));
        moments.insert(s.t + kFrame);
    }
    complete(p.set, p.name, t.effects);
    bool first = true;
    for (const double leave : moments) {
        SCOPED_TRACE("left at " + std::to_string(leave));
        if (!first) {
            begin();
        }
        first = false;
        const double started = now();
        rig_->advance(leave);
        std::vector<engine::ObjectPtr> kept = cleanUp();
        std::vector<Frozen> before;
        for (const auto& o : kept) {
            before.push_back(freeze(*o));
        }
        seen_.clear();
        const std::size_t sounds = rig_->soundEvents().size();
        rig_->advance(started + lastTime(t) + 2000 - now());

        EXPECT_TRUE(seen_.empty()) << seen_.front().what << " at " << seen_.front().t - started;
        for (std::size_t i = sounds; i < rig_->soundEvents().size(); ++i) {
            EXPECT_NE(rig_->soundEvents()[i].event, "play") << rig_->soundEvents()[i].file;
        }
        EXPECT_TRUE(rig_->engine().clock().pendingTimers().empty());
        EXPECT_EQ(monkeyLayer().numChildren(), 0u);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(freeze(*kept[i]), before[i]);
            EXPECT_EQ(rig_->engine().clock().cancelTweens(kept[i].get()), 0);
        }
    }
}

std::vector<Timeline> withEffectsOn() {
    std::vector<Timeline> v = timelines();
    std::erase_if(v, [](const Timeline& t) { return !t.effects; });
    return v;
}

INSTANTIATE_TEST_SUITE_P(EachSequence, Leaving, ::testing::ValuesIn(withEffectsOn()),
                         [](const auto& info) { return "Sequence" + std::to_string(info.param.sequence); });

}  // namespace
