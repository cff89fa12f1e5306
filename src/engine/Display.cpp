// Display objects: geometry, reference points, touch listeners, groups and frame animations.
#include "engine/Display.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Transform.h"

namespace engine {

// Places display objects on the screen and keeps the tree of groups consistent. An object's local
// transform comes from its position, rotation and scale, and the world transform multiplies those
// up the parent chain; bounds and touch tests are built on it. Groups share ownership of their
// children while a child holds a plain pointer back, so inserting and removing update both sides
// and then refit the group's size. Texts render again when their string changes, and animations
// step through their frames by counting ticks.
Affine localTransform(const DisplayObject& o) {
    return Affine::place(o.x, o.y, o.rotation, o.xScale, o.yScale);
}

Affine worldTransform(const DisplayObject& o) {
    Affine m = localTransform(o);
    for (const Group* p = o.parent(); p; p = p->parent())
        m = localTransform(*p) * m;
    return m;
}

DisplayObject::~DisplayObject() = default;

// For a 100 by 50 box at (10, 20) with scale 2 and no rotation, going from TopLeft to Center
// shifts the origin by (50, 25), scaled to (100, 50), so the position becomes (110, 70) and the
// corner stays at (10, 20).
void DisplayObject::setRef(RefPoint r) {
    if (r == ref_)
        return;
    if (kind() != ObjectKind::Group) {
        // Keep the box's corner where it is on the screen: move the position by the shift of the origin.
        const double ox = originX(), oy = originY();
        // Must change between the two readings of the origin, because originX() and originY()
        // depend on it.
        ref_ = r;
        // No translation here: what passes through is a displacement, which only rotation and
        // scale may alter.
        const Affine m = Affine::place(0, 0, rotation, xScale, yScale);
        double dx, dy;
        m.apply(ox - originX(), oy - originY(), dx, dy);
        x += dx;
        y += dy;
    }
    // For a group this is the whole change, since its children are placed from its position
    // whatever the reference point.
    ref_ = r;
}

bool DisplayObject::onStage() const {
    const DisplayObject* o = this;
    // Ends at the topmost ancestor, which is the object itself when it has no parent, so a
    // detached subtree counts as off stage.
    while (o->parent_)
        o = o->parent_;
    return o->kind() == ObjectKind::Group && static_cast<const Group*>(o)->isRoot();
}

bool DisplayObject::addTouchListener(const std::string& listenerName, TouchHandler handler) {
    return touch_.add(listenerName, std::move(handler));
}

bool DisplayObject::removeTouchListener(const std::string& listenerName) {
    return touch_.remove(listenerName);
}

std::vector<std::string> DisplayObject::touchListenerNames() const {
    return touch_.names();
}

bool DisplayObject::deliverTouch(TouchEvent& e) {
    // A listener may remove itself or others, or the object itself from its group: the object stays alive
    // for the call, and a listener whose name was removed in the meantime is skipped.
    auto keepAlive = weak_from_this().lock();
    using Touches = NamedListeners<TouchHandler>;
    return touch_.call(Touches::Order::OldestFirst, Touches::Stale::ByName, [&](const TouchHandler& fn) {
        // Set again before each listener, so a change made by one handler does not reach the next.
        e.target = this;
        return fn(e);
    });
}

// Hidden children count too: neither visible nor alpha is looked at.
DisplayObject::Bounds DisplayObject::screenBounds() const {
    if (kind() == ObjectKind::Group) {
        const auto& g = static_cast<const Group&>(*this);
        // Starts inside out, so the first box merged in replaces all four limits.
        Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                 std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
        for (const auto& c : g.children()) {
            const Bounds cb = c->screenBounds();
            b = {std::min(b.x0, cb.x0), std::min(b.y0, cb.y0), std::max(b.x1, cb.x1), std::max(b.y1, cb.y1)};
        }
        // With nothing merged the limits would still be inside out; an empty group is reported as
        // a point at its own position instead.
        if (g.children().empty()) {
            double px, py;
            worldTransform(*this).apply(0, 0, px, py);
            b = {px, py, px, py};
        }
        return b;
    }
    const Affine m = worldTransform(*this);
    const double ox = originX(), oy = originY();
    const double us[] = {ox, ox + w_, ox + w_, ox}, vs[] = {oy, oy, oy + h_, oy + h_};
    Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    // All four corners are needed, because under rotation any of them can be the outermost.
    for (int i = 0; i < 4; ++i) {
        double px, py;
        m.apply(us[i], vs[i], px, py);
        b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
    }
    return b;
}

// Tests only the visibility of descendants; whether this object itself is shown is left to the
// caller.
bool DisplayObject::contains(double sx, double sy) const {
    if (kind() == ObjectKind::Group) {
        // A group is under the point where one of its visible children is.
        for (const auto& c : static_cast<const Group&>(*this).children()) {
            if (c->visible && c->alpha > 0 && c->contains(sx, sy))
                return true;
        }
        return false;
    }
    double u, v;
    if (!worldTransform(*this).invert(sx, sy, u, v))
        return false;
    const double ox = originX(), oy = originY();
    // The right and bottom edges are outside, so a point on the border of two touching boxes
    // belongs to just one of them.
    return u >= ox && u < ox + w_ && v >= oy && v < oy + h_;
}

// ---- Image

std::optional<double> Image::shapeDistance(double sx, double sy, double reach) const {
    // Also keeps the divisions by the texture size below from dividing by zero.
    if (!tex_ || tex_->w <= 0 || tex_->h <= 0 || width() <= 0 || height() <= 0)
        return std::nullopt;
    // Texture pixels to the screen: the pixel's place in the box, then the object's own transform.
    const Affine m =
        worldTransform(*this) * Affine{width() / tex_->w, 0, 0, height() / tex_->h, originX(), originY()};
    const AlphaMask* mask = tex_->mask();
    // Pixel (i, j) of the picture, within it.
    const auto opaque = [mask](int i, int j) { return !mask || mask->opaque(i, j); };
    double u, v;
    if (!m.invert(sx, sy, u, v))
        return std::nullopt;
    if (u >= 0 && v >= 0 && u < tex_->w && v < tex_->h && opaque(static_cast<int>(u), static_cast<int>(v)))
        return 0.0;
    // The pixels the square of the reach round the point covers, within the picture.
    double u0 = u, u1 = u, v0 = v, v1 = v;
    // Under rotation the square's corners map to a tilted shape in the picture, so the range of
    // pixels to search is taken from the extremes of all four.
    for (const double dx : {-reach, reach}) {
        for (const double dy : {-reach, reach}) {
            double cu, cv;
            m.invert(sx + dx, sy + dy, cu, cv);
            u0 = std::min(u0, cu), u1 = std::max(u1, cu), v0 = std::min(v0, cv), v1 = std::max(v1, cv);
        }
    }
    // Clamped before the cast, so far-off values still fit an int. With last = 63, -2.3 gives 0
    // and 70.8 gives 63.
    const auto pixel = [](double t, int last) {
        return static_cast<int>(std::clamp(std::floor(t), 0.0, static_cast<double>(last)));
    };
    const int i0 = pixel(u0, tex_->w - 1), i1 = pixel(u1, tex_->w - 1);
    const int j0 = pixel(v0, tex_->h - 1), j1 = pixel(v1, tex_->h - 1);
    // Squared distances are compared and the root is taken once at the end. With a reach of 10
    // this starts at 100, and a pixel 6 across and 8 down, also 100, is still accepted.
    double best = reach * reach;
    bool found = false;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            if (!opaque(i, j))
                continue;
            double px, py;
            // Distance is measured to the pixel's centre, hence the halves.
            m.apply(i + 0.5, j + 0.5, px, py);
            const double d2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
            if (d2 <= best) {
                best = d2;
                found = true;
            }
        }
    }
    return found ? std::optional<double>(std::sqrt(best)) : std::nullopt;
}

// ---- Group

std::shared_ptr<Group> Group::create(std::string groupName) {
    std::shared_ptr<Group> g(new Group());
    g->name = std::move(groupName);
    return g;
}

// Children may outlive the group through other owners, so their plain back pointers are cleared
// rather than left dangling.
Group::~Group() {
    for (auto& c : children_)
        c->parent_ = nullptr;
}

// Leaving the old group first keeps an object in one group at a time. The caller must hold its own
// reference, as the old group drops its one here.
void Group::adopt(DisplayObject& c) {
    if (c.parent_)
        c.parent_->remove(&c);
    c.parent_ = this;
}

namespace {
// True when `g` is `o` or hangs below it: inserting `o` into `g` would make a loop.
bool isWithin(const Group* g, const DisplayObject* o) {
    // Starts at `g` itself, so putting a group into itself is refused as well.
    for (const DisplayObject* p = g; p; p = p->parent()) {
        if (p == o)
            return true;
    }
    return false;
}
}  // namespace

void Group::insert(ObjectPtr child) {
    insertAt(children_.size(), std::move(child));
}

void Group::insertAt(std::size_t pos, ObjectPtr child) {
    // A refused child stays where it was, in its old parent.
    if (!child || isWithin(this, child.get()))
        return;
    adopt(*child);
    // Clamped only after adopt(), which shortens this list when the child was already in it.
    // Inserting A at 3 into A, B, C leaves B, C, so the position becomes 2 and A ends on top.
    pos = std::min(pos, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(child));
    fitToChildren();
}

bool Group::remove(const DisplayObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return false;
    ObjectPtr keep = std::move(*it);  // released after the group no longer lists it
    children_.erase(it);
    keep->parent_ = nullptr;
    fitToChildren();
    return true;
}

ObjectPtr Group::removeAt(std::size_t pos) {
    if (pos >= children_.size())
        return nullptr;
    // This copy keeps the object alive through remove(), which gives up the group's reference.
    ObjectPtr c = children_[pos];
    remove(c.get());
    return c;
}

// Each child is off the list before its reference is released, and the size is computed once at
// the end.
void Group::removeAll() {
    while (!children_.empty()) {
        ObjectPtr c = std::move(children_.back());
        children_.pop_back();
        c->parent_ = nullptr;
    }
    fitToChildren();
}

void Group::toFront(const DisplayObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    // Moving B in A, B, C, D gives A, C, D, B: the others keep their order, and the size is
    // unaffected.
    std::rotate(it, it + 1, children_.end());
}

DisplayObject* Group::child(std::size_t pos) const {
    return pos < children_.size() ? children_[pos].get() : nullptr;
}

// Works in the group's own units, from the children's local transforms alone. It goes down into
// nested groups but not up, so ancestors keep their sizes until they are fitted themselves.
void Group::fitToChildren() {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Lets the first corner set the limits: a single 10 by 10 child at (50, 50) gives a size of 10
    // by 10, not 60 by 60.
    bool any = false;
    for (const auto& c : children_) {
        // Nested groups go first, because their width and height are read just below.
        if (auto* g = dynamic_cast<Group*>(c.get()))
            g->fitToChildren();
        const Affine m = localTransform(*c);
        const double ox = c->kind() == ObjectKind::Group ? 0 : c->originX();
        const double oy = c->kind() == ObjectKind::Group ? 0 : c->originY();
        const double us[] = {ox, ox + c->width(), ox + c->width(), ox};
        const double vs[] = {oy, oy, oy + c->height(), oy + c->height()};
        for (int i = 0; i < 4; ++i) {
            double px, py;
            m.apply(us[i], vs[i], px, py);
            x0 = any ? std::min(x0, px) : px;
            y0 = any ? std::min(y0, py) : py;
            x1 = any ? std::max(x1, px) : px;
            y1 = any ? std::max(y1, py) : py;
            any = true;
        }
    }
    setSize(x1 - x0, y1 - y0);
}

// ---- Text

void Text::setText(std::string t) {
    text_ = std::move(t);
    if (!engine_)
        return;
    double w = 0, h = 0;
    tex_ = engine_->graphics().renderText(engine_->fontFile(font_), size_, text_, w, h);
    setSize(w, h);
}

// ---- Animation

const std::string& Animation::file() const {
    static const std::string none;
    // Frames count from 1, the vector from 0.
    return files_.empty() ? none : files_[static_cast<std::size_t>(frame_ - 1)];
}

const std::shared_ptr<Texture>& Animation::texture() const {
    static const std::shared_ptr<Texture> none;
    return tex_.empty() ? none : tex_[static_cast<std::size_t>(frame_ - 1)];
}

void Animation::stopAt(int n) {
    // With 5 frames, 9 gives 5 and 0 gives 1. The inner max keeps the upper limit from falling
    // below the lower when there are no frames.
    frame_ = std::clamp(n, 1, std::max(1, numFrames()));
    play_ = PlayState::Stopped;
    counter_ = 0;
}

// Continues from the current frame. Refusing to play without frames also protects the modulo in
// tick().
void Animation::playLoop() {
    play_ = numFrames() > 0 ? PlayState::Loop : PlayState::Stopped;
    counter_ = 0;
}

void Animation::playOnce() {
    frame_ = 1;
    // A single frame is already the last, so there is nothing to play.
    play_ = numFrames() > 1 ? PlayState::Once : PlayState::Stopped;
    counter_ = 0;
}

void Animation::tick() {
    if (play_ == PlayState::Stopped || ++counter_ < 3)
        return;
    counter_ = 0;
    if (play_ == PlayState::Loop) {
        // With 4 frames, 3 goes to 4 and 4 goes back to 1.
        frame_ = frame_ % numFrames() + 1;
    } else if (++frame_ >= numFrames()) {
        frame_ = numFrames();
        play_ = PlayState::Stopped;
    }
}

}  // namespace engine
