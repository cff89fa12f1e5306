// The monkeyShow character as a small skeleton: a pose (where it stands, limb angles, face) and its drawing.
#pragma once

#include <cairo.h>

namespace artgen::monkeyShow {

// A two-segment limb. Angles in degrees: `upper` turns the limb out from hanging straight down (0) through
// sideways (90) to straight up (180), away from the body; `lower` bends the second segment further the same
// way at the elbow or knee.
struct Limb {
    double upper = 0;
    double lower = 0;
};

// Rig units: the standing monkeyShow is about 270 tall at scale 1, its root (between the feet, on the ground)
// at (x, y). Negative y is up.
struct Pose {
    double x = 0, y = 0;
    double scale = 1;
    double squash = 1;  // vertical scale about the root (< 1 squashed, > 1 stretched); width compensates
    double lean = 0;    // turn about the root, degrees clockwise
    double lift = 0;    // hips raised above standing height (jumps); negative crouches
    double headTilt = 0;
    double headBob = 0;  // head moved up (negative) or down on the neck
    Limb armL{14, 10}, armR{14, 10};
    Limb legL{7, -5}, legR{7, -5};
    double mouth = 0;             // 0 a closed smile, 1 wide open
    double blink = 0;             // 0 eyes open, 1 closed in a happy arc
    double lookX = 0, lookY = 0;  // pupils, -1 to 1
    double tail = 0;              // tail swing, degrees
    bool tailLeft = false;        // the tail shows on the screen-left side
    bool legs = true;             // false when the lower body is hidden (in a car)
};

// Where a hand of the pose ends, in the coordinates the pose is drawn in.
struct Point {
    double x, y;
};
Point handOf(const Pose& pose, bool right);
Point headCentreOf(const Pose& pose);

// The arm angles that put the hand of `pose` on `target` (or as near as the arm reaches), elbow
// bending outwards.
Limb reachArm(const Pose& pose, bool right, Point target);

void drawMonkey(cairo_t* cr, const Pose& pose);

}  // namespace artgen::monkeyShow
