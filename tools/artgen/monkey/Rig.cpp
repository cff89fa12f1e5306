// The monkeyShow character as a small skeleton: a pose (where it stands, limb angles, face) and its drawing.
#include "monkey/Rig.h"

#include <algorithm>
#include <cmath>

#include "monkey/Paint.h"

namespace artgen::monkeyShow {

namespace {

// Turns a Pose into a cartoon drawing and works out where its hand or head centre ends up. Joints
// are computed in rig units, with the root at the origin and y pointing down: frameOf sets the
// hips and head, and the limb helpers hang arms and legs from them. drawMonkey sets the cairo
// transform once and paints the parts from back to front. place does the same mapping by hand and
// unplace reverses it, so these three must change together or props drift off the hands.
constexpr double kLine = 5;    // outline width in rig units
constexpr double kHipY = -64;  // hips above the root when standing
constexpr double kThigh = 31, kShin = 29, kLegWidth = 19;
constexpr double kUpperArm = 33, kForearm = 30, kArmWidth = 17;

struct Frame {
    double hipY;
    double headX, headY;
};

Frame frameOf(const Pose& p) {
    // Head, shoulders and legs all hang from hipY, so lift moves the whole figure, feet included.
    // With lift -16 the hips are at -48, where straight legs would reach 12 units below the root,
    // so a crouching pose must bend them as well.
    const double hipY = kHipY - p.lift;
    return {hipY, 0, hipY - 140 + p.headBob};
}

// Direction of a limb segment turned `deg` out from straight down, on the given side.
Point direction(double deg, bool right) {
    const double s = std::sin(rad(deg)), c = std::cos(rad(deg));
    return {right ? s : -s, c};
}

struct LimbPoints {
    Point root, joint, end;
};

// The lower angle is relative to the first segment, so the two are added before the second
// direction is taken: {38, -78} sends the first segment out at 38 degrees and the second back in
// at -40.
LimbPoints limbPoints(Point root, const Limb& limb, double a, double b, bool right) {
    const Point d1 = direction(limb.upper, right);
    const Point joint{root.x + d1.x * a, root.y + d1.y * a};
    const Point d2 = direction(limb.upper + limb.lower, right);
    return {root, joint, {joint.x + d2.x * b, joint.y + d2.y * b}};
}

LimbPoints armPoints(const Pose& p, bool right) {
    const Frame f = frameOf(p);
    return limbPoints({right ? 33.0 : -33.0, f.hipY - 64}, right ? p.armR : p.armL, kUpperArm, kForearm,
                      right);
}

LimbPoints legPoints(const Pose& p, bool right) {
    const Frame f = frameOf(p);
    return limbPoints({right ? 19.0 : -19.0, f.hipY}, right ? p.legR : p.legL, kThigh, kShin, right);
}

double widthScale(const Pose& p) {
    // Width grows as height shrinks, by one over the square root, so a squash of 0.8 widens the
    // figure by about 1.118. squash must be above zero.
    return 1 / std::sqrt(p.squash);
}

// Maps a rig point to the coordinates the pose is drawn in.
Point place(const Pose& p, Point q) {
    // Scale, then turn, then shift: the order in which drawMonkey's translate, rotate and scale
    // calls act on a point, since cairo applies the latest call first.
    const double x = q.x * p.scale * widthScale(p), y = q.y * p.scale * p.squash;
    const double c = std::cos(rad(p.lean)), s = std::sin(rad(p.lean));
    return {p.x + c * x - s * y, p.y + s * x + c * y};
}

void limbPath(cairo_t* cr, const LimbPoints& l) {
    cairo_move_to(cr, l.root.x, l.root.y);
    cairo_line_to(cr, l.joint.x, l.joint.y);
    cairo_line_to(cr, l.end.x, l.end.y);
}

void drawTail(cairo_t* cr, const Pose& p, const Frame& f) {
    cairo_save(cr);
    const double side = p.tailLeft ? -1 : 1;
    cairo_translate(cr, 24 * side, f.hipY - 16);
    cairo_scale(cr, side, 1);
    cairo_rotate(cr, rad(p.tail));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 40, 14, 78, -4, 76, -46);
    cairo_curve_to(cr, 74, -78, 40, -80, 38, -58);
    cairo_curve_to(cr, 36, -42, 56, -40, 58, -52);
    banded(cr, colour::fur, 12, kLine);
    cairo_restore(cr);
}

void drawLeg(cairo_t* cr, const LimbPoints& l, bool right) {
    limbPath(cr, l);
    banded(cr, colour::fur, kLegWidth, kLine);
    const Point d{l.end.x - l.joint.x, l.end.y - l.joint.y};
    // A shin pointing straight down has an atan2 angle of 90 degrees, so taking 90 off leaves the
    // foot level; otherwise it tilts with the shin.
    const double angle = std::atan2(d.y, d.x) * 180 / kPi - 90;
    addEllipse(cr, l.end.x + (right ? 6 : -6), l.end.y + 1, 17, 10, angle);
    inked(cr, colour::face, kLine);
}

void drawArm(cairo_t* cr, const LimbPoints& l) {
    limbPath(cr, l);
    banded(cr, colour::fur, kArmWidth, kLine);
    cairo_arc(cr, l.end.x, l.end.y, 12.5, 0, 2 * kPi);
    inked(cr, colour::face, kLine);
}

void drawBody(cairo_t* cr, const Frame& f) {
    addEllipse(cr, 0, f.hipY - 38, 43, 51);
    inked(cr, colour::fur, kLine);
    addEllipse(cr, 0, f.hipY - 31, 28, 36);
    paint::source(cr, colour::face);
    cairo_fill(cr);
}

void drawEye(cairo_t* cr, double cx, double cy, const Pose& p) {
    if (p.blink > 0.5) {
        cairo_move_to(cr, cx - 12, cy + 2);
        cairo_curve_to(cr, cx - 6, cy - 10, cx + 6, cy - 10, cx + 12, cy + 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5);
        paint::source(cr, colour::outline);
        cairo_stroke(cr);
        return;
    }
    // Past 0.5 the arc above has replaced the eye, so blinking never takes these heights below
    // half and the ellipses don't collapse. A lookX of 1 moves the pupil 4.5 sideways, and 4.5 +
    // 9.5 stays within the white's 14.5.
    addEllipse(cr, cx, cy, 14.5, 17.5 * (1 - p.blink));
    inked(cr, colour::white, 3.5);
    const double px = cx + p.lookX * 4.5, py = cy + 1.5 + p.lookY * 4.5;
    addEllipse(cr, px, py, 9.5, 11.5 * (1 - p.blink));
    paint::source(cr, colour::outline);
    cairo_fill(cr);
    cairo_arc(cr, px + 3.3, py - 4.6, 3.6, 0, 2 * kPi);
    paint::source(cr, colour::white);
    cairo_fill(cr);
    cairo_arc(cr, px - 3.2, py + 4.2, 1.7, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawMouth(cairo_t* cr, double cx, double cy, double open) {
    if (open < 0.05) {
        cairo_move_to(cr, cx - 15, cy - 3);
        cairo_curve_to(cr, cx - 8, cy + 9, cx + 8, cy + 9, cx + 15, cy - 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 4.5);
        paint::source(cr, colour::outline);
        cairo_stroke(cr);
        return;
    }
    const double w = 15 + 2 * open, depth = 8 + 16 * open;
    cairo_move_to(cr, cx - w, cy - 4);
    cairo_curve_to(cr, cx - w / 2, cy - 1, cx + w / 2, cy - 1, cx + w, cy - 4);
    cairo_curve_to(cr, cx + w, cy + depth * 0.9, cx - w, cy + depth * 0.9, cx - w, cy - 4);
    cairo_close_path(cr);
    cairo_save(cr);
    paint::source(cr, colour::mouth);
    cairo_fill_preserve(cr);
    // The clip holds the tongue inside the mouth: wide open, its ellipse reaches 27.6 below cy
    // while the mouth's curve ends near 15. The restore lifts the clip again for later drawing.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    addEllipse(cr, cx, cy + depth * 0.75, w * 0.6, depth * 0.4);
    paint::source(cr, colour::tongue);
    cairo_fill(cr);
    cairo_restore(cr);
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawHead(cairo_t* cr, const Pose& p, const Frame& f) {
    cairo_save(cr);
    // Drawing happens about the head's centre, so headTilt turns the head in place and
    // headCentreOf can leave it out.
    cairo_translate(cr, f.headX, f.headY);
    cairo_rotate(cr, rad(p.headTilt));
    // Ears behind the head.
    for (const double side : {-1.0, 1.0}) {
        cairo_arc(cr, 60 * side, -4, 25, 0, 2 * kPi);
        inked(cr, colour::fur, kLine);
        cairo_arc(cr, 61 * side, -3, 14, 0, 2 * kPi);
        paint::source(cr, colour::face);
        cairo_fill(cr);
    }
    // A curl of hair on top.
    cairo_move_to(cr, -16, -50);
    cairo_curve_to(cr, -14, -70, 8, -82, 18, -70);
    cairo_curve_to(cr, 6, -72, 0, -64, 8, -52);
    cairo_close_path(cr);
    inked(cr, colour::furDark, kLine);
    addEllipse(cr, 0, 0, 63, 57);
    inked(cr, colour::fur, kLine);
    // Gloss on the crown.
    cairo_arc(cr, 0, 0, 48, rad(200), rad(245));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    paint::source(cr, colour::white, 0.3);
    cairo_stroke(cr);
    // The face: two eye patches and a muzzle, outlined as one shape.
    auto facePath = [&] {
        cairo_arc(cr, -21, -9, 26, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 21, -9, 26, 0, 2 * kPi);
        addEllipse(cr, 0, 19, 43, 28);
    };
    // The outline is stroked first; the fill then hides its inner half and the lines where the
    // shapes overlap, leaving one merged edge. Stroking clears the path, so it is built twice.
    facePath();
    paint::source(cr, colour::outline);
    cairo_set_line_width(cr, 2 * kLine - 1);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    facePath();
    paint::source(cr, colour::face);
    cairo_fill(cr);
    // Cheeks.
    for (const double side : {-1.0, 1.0}) {
        addEllipse(cr, 37 * side, 15, 9.5, 6);
        paint::source(cr, colour::pink, 0.55);
        cairo_fill(cr);
    }
    drawEye(cr, -21, -10, p);
    drawEye(cr, 21, -10, p);
    for (const double side : {-1.0, 1.0}) {
        addEllipse(cr, 5 * side, 9, 3.4, 2.6);
        paint::source(cr, colour::furDark);
        cairo_fill(cr);
    }
    drawMouth(cr, 0, 24, p.mouth);
    cairo_restore(cr);
}

// The rig point that `place` maps onto q.
Point unplace(const Pose& p, Point q) {
    // Undoes place in reverse: shift back, turn by minus lean, then divide. scale and squash must
    // not be zero.
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double c = std::cos(rad(p.lean)), s = std::sin(rad(p.lean));
    const double x = c * dx + s * dy, y = -s * dx + c * dy;
    return {x / (p.scale * widthScale(p)), y / (p.scale * p.squash)};
}

}  // namespace

Limb reachArm(const Pose& pose, bool right, Point target) {
    const Point shoulder = armPoints(pose, right).root;
    const Point t = unplace(pose, target);
    // dx is flipped for the left arm so that positive means outwards on both sides, as the Limb
    // angles expect.
    const double dx = (t.x - shoulder.x) * (right ? 1 : -1), dy = t.y - shoulder.y;
    const double a = kUpperArm, b = kForearm;
    // The clamp keeps the triangle possible, so acos gets valid input and a target at the shoulder
    // doesn't divide by zero. Distances run from 4 to 62.5, which leaves a slight bend even at
    // full stretch.
    const double d = std::clamp(std::hypot(dx, dy), std::abs(a - b) + 1, a + b - 0.5);
    const double toTarget = std::atan2(dx, dy);
    // Law of cosines on shoulder, elbow and hand. A target 45 units straight out gives 41.8
    // degrees at the shoulder and 91 at the elbow, so the arm becomes about {48, 89}.
    const double atShoulder = std::acos((a * a + d * d - b * b) / (2 * a * d));
    const double atElbow = std::acos((a * a + b * b - d * d) / (2 * a * b));
    return {(toTarget - atShoulder) * 180 / kPi, (kPi - atElbow) * 180 / kPi};
}

Point handOf(const Pose& pose, bool right) {
    return place(pose, armPoints(pose, right).end);
}

Point headCentreOf(const Pose& pose) {
    const Frame f = frameOf(pose);
    return place(pose, {f.headX, f.headY});
}

void drawMonkey(cairo_t* cr, const Pose& p) {
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, rad(p.lean));
    cairo_scale(cr, p.scale * widthScale(p), p.scale * p.squash);
    const Frame f = frameOf(p);
    drawTail(cr, p, f);
    if (p.legs) {
        drawLeg(cr, legPoints(p, false), false);
        drawLeg(cr, legPoints(p, true), true);
    }
    drawBody(cr, f);
    drawArm(cr, armPoints(p, false));
    drawArm(cr, armPoints(p, true));
    drawHead(cr, p, f);
    cairo_restore(cr);
}

}  // namespace artgen::monkeyShow
