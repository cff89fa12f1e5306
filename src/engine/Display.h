// The display list: groups, images, texts and frame animations, with their geometry and touch listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AlphaMask.h"
#include "engine/Input.h"
#include "engine/NamedListeners.h"

namespace engine {

class Group;
class Engine;
struct Texture;

enum class RefPoint { TopLeft, Center };
enum class ObjectKind { Image, Anim, Text, Group };
enum class PlayState { Stopped, Loop, Once };

struct Color {
    double r = 1, g = 1, b = 1, a = 1;  // 0..1 each
    bool operator==(const Color&) const = default;
};

using TouchHandler = std::function<bool(TouchEvent&)>;

// Base of every object on the display list. Objects are shared (a layer holds its children by shared_ptr);
// game code keeps weak or shared references as it needs. (x, y) is the position of the reference point:
// the top-left corner or the centre of the unscaled, unrotated box.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    virtual ObjectKind kind() const = 0;

    double x = 0, y = 0;
    double rotation = 0;  // degrees, clockwise, about the reference point
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool visible = true;
    std::optional<int> id;  // the game's own number ("ID" in dumps, a number); unset for most objects
    std::string name;       // a label for dumps and logs (layers carry theirs)
    // The game's own whole-number fields (a piece's "sedi", ...), written into dumps under their names.
    std::map<std::string, int> fields;

    RefPoint ref() const { return ref_; }
    // Changes the reference point without moving the object on the screen.
    void setRef(RefPoint r);

    // Natural (or given) size in logical units, before scaling.
    double width() const { return w_; }
    double height() const { return h_; }

    Group* parent() const { return parent_; }
    // True while the object and all its ancestors hang from the engine's root.
    bool onStage() const;

    // Named touch listeners; installing a name twice changes nothing, removing an absent name does nothing.
    // Both return whether they changed anything.
    bool addTouchListener(const std::string& listenerName, TouchHandler handler);
    bool removeTouchListener(const std::string& listenerName);
    bool hasTouchListeners() const { return !touch_.empty(); }
    std::vector<std::string> touchListenerNames() const;
    // Calls the listeners in installation order until one consumes the event.
    bool deliverTouch(TouchEvent& e);

    // Axis-aligned bounds on the screen (after scale, rotation and every ancestor's transform).
    struct Bounds {
        double x0, y0, x1, y1;
    };
    Bounds screenBounds() const;
    bool contains(double sx, double sy) const;

    // Top-left corner of the unscaled box relative to the reference point.
    double originX() const { return ref_ == RefPoint::Center ? -w_ / 2 : 0; }
    double originY() const { return ref_ == RefPoint::Center ? -h_ / 2 : 0; }

  protected:
    DisplayObject() = default;
    void setSize(double w, double h) { w_ = w, h_ = h; }

  private:
    friend class Group;
    RefPoint ref_ = RefPoint::TopLeft;
    double w_ = 0, h_ = 0;
    Group* parent_ = nullptr;
    NamedListeners<TouchHandler> touch_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// A group draws its children in order (first at the bottom). Its own size is that of its children's bounds.
class Group : public DisplayObject {
  public:
    static std::shared_ptr<Group> create(std::string groupName = {});
    ~Group() override;
    ObjectKind kind() const override { return ObjectKind::Group; }

    void insert(ObjectPtr child);                     // on top
    void insertAt(std::size_t pos, ObjectPtr child);  // 0 = bottom; past the end = on top
    bool remove(const DisplayObject* child);          // returns false when it is not a child
    ObjectPtr removeAt(std::size_t pos);
    void removeAll();  // last inserted first
    void toFront(const DisplayObject* child);
    std::size_t numChildren() const { return children_.size(); }
    DisplayObject* child(std::size_t pos) const;  // nullptr past the end
    const std::vector<ObjectPtr>& children() const { return children_; }
    void markRoot() { root_ = true; }
    bool isRoot() const { return root_; }
    // Recomputes the group's size from its children's boxes (done on every insert and remove; call it after
    // moving children when the size matters). A group's children are placed relative to its position;
    // its reference point does not move them.
    void fitToChildren();

  private:
    Group() = default;
    void adopt(DisplayObject& c);
    std::vector<ObjectPtr> children_;
    bool root_ = false;
};

// A still image from a PNG or JPEG file in the assets folder, at natural size or a given size.
class Image : public DisplayObject {
  public:
    ObjectKind kind() const override { return ObjectKind::Image; }
    const std::string& file() const { return file_; }
    const std::shared_ptr<Texture>& texture() const { return tex_; }
    TouchArea touchArea() const { return area_; }
    // For an image touched by its shape: how far the screen point (sx, sy) lies from the nearest opaque
    // pixel of its picture in screen units, 0 on one, or nothing when none lies within `reach`. A picture
    // without a mask is opaque all over its box.
    std::optional<double> shapeDistance(double sx, double sy, double reach) const;

  private:
    friend class Engine;
    Image() = default;
    std::string file_;
    std::shared_ptr<Texture> tex_;
    TouchArea area_ = TouchArea::Box;
};

// A line of text in a named font at a size and colour; its size is the measured size of the text.
class Text : public DisplayObject {
  public:
    ObjectKind kind() const override { return ObjectKind::Text; }
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    double fontSize() const { return size_; }
    Color color;
    void setText(std::string t);
    const std::shared_ptr<Texture>& texture() const { return tex_; }

  private:
    friend class Engine;
    Text() = default;
    Engine* engine_ = nullptr;
    std::string text_, font_;
    double size_ = 0;
    std::shared_ptr<Texture> tex_;
};

// Frames stacked at one place, one visible at a time (frame 1 when built). A playing animation moves one
// frame further every third frame event.
class Animation : public DisplayObject {
  public:
    ObjectKind kind() const override { return ObjectKind::Anim; }
    int frame() const { return frame_; }  // 1-based
    int numFrames() const { return static_cast<int>(files_.size()); }
    PlayState playState() const { return play_; }
    const std::string& file() const;  // the file of the frame shown
    const std::vector<std::string>& files() const { return files_; }

    void stopAt(int n);  // shows frame n (clamped) and stops any play
    void playLoop();     // wraps to frame 1 after the last
    void playOnce();     // from frame 1 to the last, where it stays
    // Called by the engine once per frame event while the animation is on stage.
    void tick();
    const std::shared_ptr<Texture>& texture() const;

  private:
    friend class Engine;
    Animation() = default;
    std::vector<std::string> files_;
    std::vector<std::shared_ptr<Texture>> tex_;
    int frame_ = 1;
    int counter_ = 0;
    PlayState play_ = PlayState::Stopped;
};

}  // namespace engine
