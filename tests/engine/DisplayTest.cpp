// The display list: group order, reference points, frame animations, the texture cache and bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "RigFixture.h"

using namespace engine;
using enginetest::RigTest;

namespace {

// A bare object that notes when it is released.
struct Probe : DisplayObject {
    explicit Probe(std::vector<std::string>* released, std::string n) : released_(released) {
        name = std::move(n);
    }
    // Writes to the list on release, so the list must outlive the probes. The test below declares
    // it before the group for that reason.
    ~Probe() override { released_->push_back(name); }
    ObjectKind kind() const override { return ObjectKind::Image; }
    std::vector<std::string>* released_;
};

std::vector<std::string> names(const Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children())
        out.push_back(c->name);
    return out;
}

using DisplayTest = RigTest;

TEST_F(DisplayTest, GroupsKeepOrderMoveChildrenAndReleaseLastInsertedFirst) {
    std::vector<std::string> released;
    auto g = eng().newGroup("g");
    {
        // The inner block lets these local references go before the final check, so that the group
        // alone keeps its children alive by then.
        auto make = [&](const char* n) { return std::make_shared<Probe>(&released, n); };
        auto a = make("a"), b = make("b"), c = make("c");
        g->insert(a);
        g->insert(b);
        g->insertAt(0, c);
        // An index past the end appends. No variable holds "d", so it lives by the group's
        // reference.
        g->insertAt(99, make("d"));
        EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "a", "b", "d"}));
        // The front is the end of the list, where the child drawn last stands.
        g->toFront(a.get());
        EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "b", "d", "a"}));
        EXPECT_EQ(g->child(1), b.get());
        EXPECT_EQ(g->child(4), nullptr);

        auto other = eng().newGroup("other");
        other->insert(b);  // moves it
        EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "d", "a"}));
        EXPECT_EQ(b->parent(), other.get());
        // A child can be removed only through its present parent, and the insert above already
        // took this one out.
        EXPECT_FALSE(g->remove(b.get()));
        EXPECT_EQ(g->removeAt(1)->name, "d");
        EXPECT_EQ(g->removeAt(7), nullptr);

        auto inner = eng().newGroup("inner");
        g->insert(inner);
        // Accepting this would make the two groups own each other, and neither could be released.
        inner->insert(g);  // a loop: refused
        EXPECT_EQ(g->parent(), nullptr);
        g->remove(inner.get());
    }
    // Drops the names of "d", released after removeAt, and "b", released with its new group. What
    // follows then shows removeAll alone: the group holds c, a and lets go of a first.
    released.clear();
    g->removeAll();
    EXPECT_EQ(released, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(g->numChildren(), 0u);
}

TEST_F(DisplayTest, OnStageOnlyWhileHangingFromTheRoot) {
    auto l = layer();
    auto g = eng().newGroup();
    auto img = eng().newImage("red.png");
    g->insert(img);
    EXPECT_FALSE(img->onStage());
    l->insert(g);
    // The image was not touched; its state follows from the chain of parents up to the root.
    EXPECT_TRUE(img->onStage());
    l->remove(g.get());
    EXPECT_FALSE(img->onStage());
}

class SetRef : public RigTest, public ::testing::WithParamInterface<std::tuple<double, double, double>> {};

TEST_P(SetRef, KeepsTheObjectWhereItIsOnTheScreen) {
    auto [rotation, xs, ys] = GetParam();
    auto g = layer();
    // Moves the layer off the origin, so that screen positions differ from those inside the layer.
    g->x = 30;
    g->y = -10;
    auto img = eng().newImage("red.png");  // 40 x 20
    g->insert(img);
    img->x = 100, img->y = 50, img->rotation = rotation, img->xScale = xs, img->yScale = ys;
    const auto before = img->screenBounds();
    // The object starts at its top left, so this goes there and back and ends at the centre, which
    // the last checks need. Changing the reference point has to move x and y to make up for it:
    // unturned and unscaled, x goes from 100 to 120 as the picture is 40 wide.
    for (RefPoint r : {RefPoint::Center, RefPoint::TopLeft, RefPoint::Center}) {
        img->setRef(r);
        const auto after = img->screenBounds();
        EXPECT_NEAR(after.x0, before.x0, 1e-9);
        EXPECT_NEAR(after.y0, before.y0, 1e-9);
        EXPECT_NEAR(after.x1, before.x1, 1e-9);
        EXPECT_NEAR(after.y1, before.y1, 1e-9);
    }
    // The centre reference point sits at the middle of the box.
    EXPECT_NEAR(g->x + img->x, (before.x0 + before.x1) / 2, 1e-9);
    EXPECT_NEAR(g->y + img->y, (before.y0 + before.y1) / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetRef,
                         ::testing::Values(std::make_tuple(0.0, 1.0, 1.0), std::make_tuple(30.0, 1.0, 1.0),
                                           std::make_tuple(0.0, 2.0, 0.5), std::make_tuple(-75.0, 1.5, 3.0)));

// Frame events after the play call -> frame shown by a loop and by a single play of three frames.
class AnimationAfter : public RigTest, public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(AnimationAfter, FrameEventsShowThePictureCountedFromThePlayCall) {
    auto [events, wantLoop, wantOnce] = GetParam();
    const std::vector<std::string> files = {"f1.png", "f2.png", "f3.png"};
    auto loop = eng().newAnimation(files), once = eng().newAnimation(files);
    layer()->insert(loop);
    layer()->insert(once);
    // Puts the play call away from frame 0, so a picture worked out from the engine's total frame
    // count would come out wrong.
    rig.advance(5 * kFrameMs);  // frames before the play call do not count
    loop->playLoop();
    once->playOnce();
    for (int i = 0; i < events; ++i)
        eng().advanceFrame();
    EXPECT_EQ(loop->frame(), wantLoop);
    // Frames count from 1, the list of files from 0.
    EXPECT_EQ(loop->file(), files[static_cast<std::size_t>(wantLoop - 1)]);
    EXPECT_EQ(once->frame(), wantOnce);
}

// A picture lasts three frame events. The loop shows events / 3 % 3 + 1 and the single play stops
// at 3: after 9 events 9 / 3 = 3, so the loop is back at 1 and the other stays at 3. After 906
// events 302 % 3 = 2, which is picture 3.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationAfter,
                         ::testing::Values(std::make_tuple(0, 1, 1), std::make_tuple(2, 1, 1),
                                           std::make_tuple(3, 2, 2), std::make_tuple(5, 2, 2),
                                           std::make_tuple(6, 3, 3), std::make_tuple(9, 1, 3),
                                           std::make_tuple(21, 2, 3), std::make_tuple(3 * 302, 3, 3)));

TEST_F(DisplayTest, AnimationsAdvanceOnlyOnStageAndStopAtClamps) {
    auto a = eng().newAnimation({"f1.png", "f2.png", "f3.png"});
    a->playLoop();
    for (int i = 0; i < 6; ++i)
        eng().advanceFrame();
    EXPECT_EQ(a->frame(), 1);  // not on stage
    layer()->insert(a);
    for (int i = 0; i < 3; ++i)
        eng().advanceFrame();
    // The three events on stage make one step. Had the six before counted too, nine events would
    // have brought the loop back to 1.
    EXPECT_EQ(a->frame(), 2);
    // Frame numbers out of range are brought to the nearest end: 9 becomes 3, and 0 below becomes
    // 1.
    a->stopAt(9);
    EXPECT_EQ(a->frame(), 3);
    EXPECT_EQ(a->playState(), PlayState::Stopped);
    for (int i = 0; i < 6; ++i)
        eng().advanceFrame();
    EXPECT_EQ(a->frame(), 3);
    a->stopAt(0);
    EXPECT_EQ(a->frame(), 1);
}

TEST_F(DisplayTest, TextureCacheSharesAndLetsGoOfUnusedTextures) {
    ASSERT_EQ(rig.liveTextures(), 0u);
    auto a = eng().newImage("red.png");
    auto b = eng().newImageRect("red.png", 5, 5);
    // The size on screen is not part of what the cache looks up: one file gives one texture for
    // both objects.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(rig.liveTextures(), 1u);
    auto c = eng().newImage("green.jpg");
    EXPECT_EQ(c->width(), 16);
    EXPECT_EQ(rig.liveTextures(), 2u);
    a.reset();
    // The second object still uses the red texture. It goes with its last user, so the cache
    // itself must not keep it alive.
    EXPECT_EQ(rig.liveTextures(), 2u);
    b.reset();
    c.reset();
    EXPECT_EQ(rig.liveTextures(), 0u);
    auto again = eng().newImage("red.png");  // loaded anew
    EXPECT_TRUE(again->texture());
    EXPECT_EQ(again->width(), 40);
    EXPECT_EQ(again->height(), 20);
}

TEST_F(DisplayTest, MissingOrBrokenImagesDrawNothingAndLogOneLineNamingTheFile) {
    auto l = layer();
    for (const char* file : {"missing.png", "broken.png"}) {
        const auto before = rig.platform().logLines().size();
        auto img = eng().newImage(file);
        auto rect = eng().newImageRect(file, 300, 200);
        auto anim = eng().newAnimation({file, "f1.png"});
        l->insert(img);
        l->insert(rect);
        l->insert(anim);
        EXPECT_EQ(img->width(), 0);
        // The rectangle keeps the size asked for, so a layout does not shift when its picture is
        // missing. The plain image has no size to take.
        EXPECT_EQ(rect->width(), 300);
        EXPECT_EQ(anim->width(), 8);  // sized by the frame that loaded
        const auto& lines = rig.platform().logLines();
        ASSERT_EQ(lines.size(), before + 3) << "one line per object made";
        for (auto i = before; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(file), std::string::npos) << lines[i];
    }
    rig.render();
    // The mask drops the alpha byte, leaving red, green and blue.
    EXPECT_EQ(rig.pixel(100, 100) & 0xFFFFFF, 0u);  // nothing drawn where the big rectangle would be
    EXPECT_EQ(rig.platform().logLines().size(), 6u) << "drawing logs nothing more";
}

TEST_F(DisplayTest, TextIsMeasuredInItsFontAndFallsBackWhenTheFontIsMissing) {
    eng().mapFont("Broken Font", "fonts/none.ttf");
    auto a = eng().newText("Hello", "Broken Font", 40);
    // One font is mapped to a missing file and the other not mapped at all. Equal widths show that
    // both fall back to the same font.
    auto b = eng().newText("Hello", "Unmapped", 40);
    EXPECT_GT(a->width(), 40);
    EXPECT_GT(a->height(), 30);
    EXPECT_LT(a->height(), 80);
    EXPECT_EQ(a->width(), b->width());
    const double w = a->width();
    a->setText("Hello Hello");
    EXPECT_GT(a->width(), 1.8 * w);
    a->setText("");
    EXPECT_EQ(a->width(), 0);
}

}  // namespace

namespace {

TEST_F(DisplayTest, AScreenThatWasLeftKeepsNoTextureOnceDrawnAgain) {
    auto l = layer();
    l->insert(eng().newImage("red.png"));
    l->insert(eng().newImageRect("green.jpg", 300, 200));
    l->insert(eng().newAnimation({"f1.png", "f2.png", "f3.png"}));
    l->insert(eng().newText("Bye", "Any Font", 30));
    rig.render();
    // One each for the two pictures, the three frames of the animation and the text.
    EXPECT_EQ(rig.liveTextures(), 6u);
    l->removeAll();
    // The drawn frame may still hold the textures it used, so it takes another drawing, now
    // without the objects, to let them go.
    rig.render();
    EXPECT_EQ(rig.liveTextures(), 0u) << "neither the cache nor the drawn frame holds on to them";
}

}  // namespace
