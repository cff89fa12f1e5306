// The monkeyShow's sequence steps as drawings: each step's canvas and how each of its pictures poses the
// monkeyShow.
#include "monkey/Steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "catalogue/MonkeySteps.h"
#include "monkey/Paint.h"
#include "monkey/Props.h"

namespace artgen::monkeyShow {

namespace {

// Where the monkeyShow stands on the completion screen: feet on this line, head under the bubble's tail.
constexpr double kGround = 778;
constexpr double kLeftX = 125;    // sequences 1, 2 and 7, under a bubble at x 50
constexpr double kRightX = 1060;  // sequences 3, 4 and 6, under a bubble at x 990

// Angle in radians through a loop of `frames` pictures. Frame 0 and frame `frames` are exactly one
// full turn apart, so motion built on its sine and cosine closes without a jump. frames must not
// be zero.
double cycle(int frame, int frames) {
    return 2 * kPi * frame / frames;
}

// The value of `table` at the frame, the last entry holding for frames past its end.
template <std::size_t N>
double at(const std::array<double, N>& table, int frame) {
    // A negative frame becomes a huge unsigned number in the cast, so it also ends up at the last
    // entry rather than outside the table.
    return table[std::min<std::size_t>(static_cast<std::size_t>(frame), N - 1)];
}

Pose standing(double x, double scale = 1) {
    Pose p;
    p.x = x;
    p.y = kGround;
    p.scale = scale;
    return p;
}

void monkeyShow(cairo_t* cr, const Pose& p) {
    drawMonkey(cr, p);
}

// ---- Sequence 1: parachute, landing, wave.

constexpr double kChuteRim = 296, kChuteWidth = 200;

// Shared by chuteDrop and chuteLand, so the fall starts from the same picture. The arms at {128,
// 22} put the hands near (51, 398) and (199, 398), about 100 below the canopy's rim.
Pose hanging() {
    Pose p = standing(kLeftX);
    p.y = 572;
    p.armL = p.armR = {128, 22};
    p.legL = {16, -12};
    p.legR = {10, -4};
    p.mouth = 0.45;
    p.tail = 12;
    return p;
}

void chuteDrop(cairo_t* cr, int, int) {
    const Pose p = hanging();
    drawParachute(cr, kLeftX, kChuteRim, kChuteWidth, 0, handOf(p, false), handOf(p, true));
    monkeyShow(cr, p);
}

// Declared ahead because chuteLand ends on this step's first picture, which lets the wave follow
// without a jump.
void wave(cairo_t* cr, int f, int frames);

// The monkeyShow lets go, the empty canopy floats off, the monkeyShow drops to the ground and lands.
void chuteLand(cairo_t* cr, int f, int) {
    if (f == 0) {
        chuteDrop(cr, 0, 1);
        return;
    }
    // Each table has one entry per frame. Frame 4 is the touchdown, squashed to 0.8, and entry 0
    // is never read because frame 0 has already returned.
    constexpr std::array<double, 6> rootY = {572, 592, 636, 704, kGround, kGround};
    constexpr std::array<double, 6> squash = {1, 1.05, 1.1, 1.12, 0.8, 1};
    constexpr std::array<double, 6> canopy = {1, 0.8, 0.62, 0.46, 0.3, 0};
    constexpr std::array<double, 6> drift = {0, 18, 40, 62, 80, 96};
    Pose p = hanging();
    p.y = at(rootY, f);
    p.squash = at(squash, f);
    if (f <= 3) {
        p.armL = p.armR = {138, 12};
        p.legL = p.legR = {5, 0};
        p.mouth = 0.9;
        p.lookY = -0.6;
    } else if (f == 4) {
        p.lift = -16;
        p.legL = p.legR = {38, -58};
        p.armL = p.armR = {142, 14};
        p.blink = 1;
        p.mouth = 0.55;
    }
    const double k = at(canopy, f);
    if (k > 0) {
        // The canopy shrinks, drifts right and up, tilts and fades as k falls. On frame 2, k is
        // 0.62 and the drift 40: centre x 169, rim 276, width 124, tilt about 5 degrees and
        // opacity 0.77.
        const double cx = kLeftX + at(drift, f) * 1.1, rim = kChuteRim - at(drift, f) * 0.5;
        const double w = kChuteWidth * k;
        const Point slackL{cx - w * 0.25, rim + 90 * k}, slackR{cx + w * 0.25, rim + 90 * k};
        drawParachute(cr, cx, rim, w, 14 * (1 - k), slackL, slackR, 0.4 + 0.6 * k);
    }
    if (f == 4) {
        drawPuff(cr, p.x - 62, kGround - 8, 16, 0.9);
        drawPuff(cr, p.x + 62, kGround - 8, 16, 0.9);
        monkeyShow(cr, p);
        return;
    }
    if (f == 5) {
        wave(cr, 0, 8);
        return;
    }
    monkeyShow(cr, p);
}

// Waves with the arm away from the tail, the other hand on the hip.
void wave(cairo_t* cr, int f, int) {
    constexpr std::array<double, 8> upper = {45, 84, 112, 112, 112, 112, 112, 112};
    constexpr std::array<double, 8> lower = {35, 40, 30, 62, 6, 62, 6, 34};
    constexpr std::array<double, 8> tilt = {0, -2, -4, -7, -3, -7, -3, -5};
    constexpr std::array<double, 8> mouth = {0.6, 0.6, 0.7, 0.85, 0.7, 0.85, 0.7, 0.6};
    Pose p = standing(kLeftX);
    // On frames 3 to 6 the upper arm stays at 112 degrees and the forearm alone swings, between 62
    // and 6. The right arm goes from mirroring the left to {38, -78}, whose forearm turns back in
    // so the hand rests at the body's side.
    p.armL = {at(upper, f), at(lower, f)};
    p.armR = f == 0 ? Limb{45, 35} : Limb{38, -78};
    p.headTilt = at(tilt, f);
    p.mouth = at(mouth, f);
    p.tail = 10 * std::sin(cycle(f, 8));
    p.lookX = f == 0 ? 0 : 0.3;
    monkeyShow(cr, p);
}

// ---- Sequence 2: dance, then talk.

constexpr double kDanceScale = 1.08;
constexpr double kDanceX = kLeftX + 14;  // the bigger dancer needs room for its arms

void dance(cairo_t* cr, int f, int n) {
    const double a = cycle(f, n);
    Pose p = standing(kDanceX + 4 * std::sin(a), kDanceScale);
    p.lean = 4 * std::sin(a);
    // Over one loop the body bounces four times, because the absolute value folds each half wave
    // of sin(2a) upwards, while the sway and lean go through one swing.
    p.lift = 7 * std::abs(std::sin(2 * a));
    p.squash = 1 - 0.04 * std::cos(2 * a);
    p.armL = {108 + 48 * std::sin(a), 28 + 22 * std::cos(a)};
    p.armR = {108 - 48 * std::sin(a), 28 - 22 * std::cos(a)};
    // max lets one leg kick at a time: with sin(a) at 1 the left leg is {23, -35} while the right
    // rests at {9, -5}, and half a loop later they swap.
    p.legL = {9 + 14 * std::max(0.0, std::sin(a)), -5 - 30 * std::max(0.0, std::sin(a))};
    p.legR = {9 + 14 * std::max(0.0, -std::sin(a)), -5 - 30 * std::max(0.0, -std::sin(a))};
    p.headTilt = -8 * std::sin(a);
    p.mouth = 0.45 + 0.35 * std::sin(2 * a);
    p.blink = f == 0 ? 0 : (std::sin(a) > 0.8 ? 1 : 0);
    p.tail = 18 * std::sin(a);
    // Both notes climb 110 units per loop, half a loop apart. A quarter of the way through, the
    // first is at y 612.5 and the second at 617.5; fmod sends each back to the bottom at the end
    // of its climb.
    const double rise = std::fmod(static_cast<double>(f) / n, 1.0);
    drawNote(cr, 228 + 12 * std::sin(a), 640 - 110 * rise, 34, colour::purple, 12 * std::sin(a));
    drawNote(cr, 52 - 8 * std::sin(a), 700 - 110 * std::fmod(rise + 0.5, 1.0), 30, colour::coral,
             -10 * std::sin(a));
    monkeyShow(cr, p);
}

void danceTalk(cairo_t* cr, int f, int) {
    constexpr std::array<double, 3> mouth = {0, 0.75, 0.4};
    constexpr std::array<double, 3> bob = {0, -3, -1};
    Pose p = standing(kDanceX, kDanceScale);
    p.armL = p.armR = {62, 44};
    p.mouth = at(mouth, f);
    p.headBob = at(bob, f);
    p.headTilt = f == 1 ? 4 : 0;
    p.tail = f == 1 ? 8 : 0;
    monkeyShow(cr, p);
}

// ---- Sequences 3 and 5: by car.

struct CarRun {
    bool facingLeft;
    double cx, scale, seat;
    unsigned body;
};
constexpr CarRun kCarRight{true, 1062, 0.92, 0, colour::coral};  // comes in from the right
constexpr CarRun kCarLeft{false, 151, 0.85, 9, colour::teal};    // comes in from the left

Car carOf(const CarRun& run) {
    Car c;
    c.facingLeft = run.facingLeft;
    c.cx = run.cx;
    c.groundY = kGround + 3;
    c.scale = run.scale;
    c.body = run.body;
    c.seat = run.seat;
    return c;
}

// The driver in its seat; `forward` leans it towards the car's front.
Pose driver(const Car& car, double forward) {
    Pose p;
    const Point root = carSeat(car);
    p.x = root.x;
    p.y = root.y;
    p.scale = car.scale;
    p.legs = false;
    // Lifting the front is a clockwise turn for a car facing left and an anticlockwise one for a
    // car facing right, hence the sign change; leaning forward is the reverse. With pitch -8 and
    // forward 16 the left-facing driver leans -24 and the right-facing one 24. car.pitch is read
    // here, so it must be set before the call.
    const double body = car.facingLeft ? car.pitch : -car.pitch;
    p.lean = body + (car.facingLeft ? -forward : forward);
    p.tailLeft = !car.facingLeft;
    p.tail = -30;
    return p;
}

void drawCar(cairo_t* cr, const Car& car, const Pose& p) {
    drawCarBack(cr, car);
    monkeyShow(cr, p);
    drawCarFront(cr, car);
}

void carDrive(cairo_t* cr, const CarRun& run, int f, int n) {
    const double a = cycle(f, n);
    Car car = carOf(run);
    car.bob = 3 * std::sin(2 * a);
    car.wheelTurn = -270.0 * f / n;
    Pose p = driver(car, 4);
    const double ahead = car.facingLeft ? -1 : 1;
    p.armL = car.facingLeft ? Limb{100, 25} : Limb{150 + 10 * std::sin(a), 10};
    p.armR = car.facingLeft ? Limb{150 + 10 * std::sin(a), 10} : Limb{100, 25};
    p.mouth = 0.8 + 0.2 * std::sin(a);
    p.headBob = 2 * std::sin(2 * a);
    p.lookX = ahead * 0.8;
    p.tail = -30 + 8 * std::sin(a);
    const double rear = run.cx - ahead * 150 * run.scale;
    for (int i = 0; i < 2; ++i) {
        // Two puffs run half a loop apart. Each grows, drifts back and fades to nothing as t nears
        // 1, so its jump back to the rear isn't seen.
        const double t = std::fmod(static_cast<double>(f) / n + i * 0.5, 1.0);
        drawPuff(cr, rear - ahead * (8 + 22 * t), kGround - 28 - 10 * t, (8 + 10 * t) * run.scale,
                 0.85 * (1 - t));
    }
    drawCar(cr, car, p);
    drawSpeedLines(cr, rear - ahead * 4, kGround - 120 * run.scale, -ahead, 36 * run.scale,
                   static_cast<double>(f) / n);
}

// Brakes: the nose dips, the driver pitches forward, dust flies, everything rocks back and settles.
void carBrake(cairo_t* cr, const CarRun& run, int f, int) {
    // Car pitch and driver lean both peak on frame 1, and all four tables are zero from frame 8,
    // so the step ends on a still car with an upright driver.
    constexpr std::array<double, 11> pitch = {-5, -8, -6, -2, 2.5, 2, 0.5, -0.8, 0, 0, 0};
    constexpr std::array<double, 11> bob = {2, 4, 3, 1, -2, -1, 0, 0.5, 0, 0, 0};
    constexpr std::array<double, 11> lean = {8, 16, 13, 5, -5, -6, -2, 1, 0, 0, 0};
    constexpr std::array<double, 11> dust = {0.2, 0.5, 0.8, 1, 0.85, 0.6, 0.4, 0.2, 0, 0, 0};
    Car car = carOf(run);
    car.pitch = at(pitch, f);
    car.bob = at(bob, f);
    Pose p = driver(car, at(lean, f));
    const double ahead = car.facingLeft ? -1 : 1;
    const bool startled = f <= 3;
    p.armL = p.armR = startled ? Limb{110, 30} : Limb{60, 45};
    p.mouth = startled ? 1 : 0.5;
    p.lookX = startled ? ahead : 0;
    p.headBob = startled ? 3 : 0;
    p.tail = -30 - at(lean, f);
    const double d = at(dust, f);
    if (d > 0) {
        const double front = run.cx + ahead * 92 * run.scale;
        drawPuff(cr, front - ahead * 20, kGround - 12, (10 + 14 * d) * run.scale, std::min(1.0, 1.6 * d));
        drawPuff(cr, run.cx - ahead * 70 * run.scale, kGround - 10, (8 + 10 * d) * run.scale, d);
    }
    drawCar(cr, car, p);
}

void carTalk(cairo_t* cr, const CarRun& run, int f, int) {
    constexpr std::array<double, 4> mouth = {0, 0.7, 1, 0.45};
    constexpr std::array<double, 4> wave = {20, 48, 12, 40};
    Car car = carOf(run);
    Pose p = driver(car, 0);
    const Limb waving{128, at(wave, f)}, resting{62, 42};
    p.armL = car.facingLeft ? resting : waving;
    p.armR = car.facingLeft ? waving : resting;
    p.mouth = at(mouth, f);
    p.headBob = f == 2 ? -2 : 0;
    p.headTilt = car.facingLeft ? 4 : -4;
    drawCar(cr, car, p);
}

// The run is a template argument so that each car gets a plain function with the same parameters
// as the other steps, ready for the step table. Such a reference needs an object with static
// storage, as the two constants have.
template <const CarRun& run>
void driveIn(cairo_t* cr, int f, int n) {
    carDrive(cr, run, f, n);
}
template <const CarRun& run>
void brake(cairo_t* cr, int f, int n) {
    carBrake(cr, run, f, n);
}
template <const CarRun& run>
void talkInCar(cairo_t* cr, int f, int n) {
    carTalk(cr, run, f, n);
}

// ---- Sequence 4: a somersault leap in, a landing, a cheer.

constexpr double kHopScale = 1.05;
constexpr double kHopGround = kGround - 14;  // a little higher, nearer its bubble
constexpr double kHopX = kRightX + 12;       // clear of the canvas's left edge, ears and all
constexpr Point kFlipCentre{1145, 635};      // where the tucked body turns, in the landed step's frame

void somersault(cairo_t* cr, int f, int n) {
    const double turn = -360.0 * f / n;
    Pose p = standing(0, kHopScale);
    p.legL = p.legR = {72, -128};
    p.armL = p.armR = {48, -40};
    p.headBob = 18;
    p.blink = 1;
    p.mouth = 0.6;
    p.tail = 30;
    // Turn about the middle of the body: the root sits below it, turned with the body.
    const double drop = 102 * kHopScale;
    // 102 is the hips' 64 plus the 38 from hips to body centre in the rig, so that centre stays on
    // kFlipCentre. At a quarter turn (-90) the root is at (1252.1, 635), with the head pointing
    // left.
    p.x = kFlipCentre.x - std::sin(rad(turn)) * drop;
    p.y = kFlipCentre.y + std::cos(rad(turn)) * drop;
    p.lean = turn;
    monkeyShow(cr, p);
}

void hopLand(cairo_t* cr, int f, int) {
    constexpr std::array<double, 14> x = {1130,  1130,  1130,  1114,  1096,  1080,  kHopX,
                                          kHopX, kHopX, kHopX, kHopX, kHopX, kHopX, kHopX};
    constexpr std::array<double, 14> lift = {-18, -6, 0, 18, 24, 16, -14, 0, 0, 8, 12, 8, 0, 0};
    constexpr std::array<double, 14> squash = {0.8,  0.9, 1.02, 1.06, 1.04, 1.02, 0.84,
                                               1.03, 1,   0.98, 1.02, 0.98, 1,    1};
    Pose p = standing(at(x, f), kHopScale);
    p.y = kHopGround;
    p.lift = at(lift, f);
    p.squash = at(squash, f);
    // Lift picks the pose: below -5 is a crouch (frames 0, 1 and 6) and above 5 is the leap
    // (frames 3 to 5). The f < 6 test keeps the cheer's small jumps on frames 9 to 11 out of the
    // leap, so they get the cheering arms instead.
    const bool inAir = p.lift > 5 && f < 6;
    const bool crouched = p.lift < -5;
    if (crouched) {
        p.legL = p.legR = {36, -56};
        p.armL = p.armR = {150, 10};
        p.blink = f == 0 ? 1 : 0;
    } else if (inAir) {
        p.legL = p.legR = {24, -40};
        p.armL = p.armR = {120, 20};
        p.mouth = 0.7;
    } else if (f >= 8) {
        p.armL = p.armR = {150, 12 + 8 * std::sin(f)};
        p.mouth = 0.9;
        p.blink = (f == 9 || f == 10) ? 1 : 0;
        p.tail = 14 * std::sin(f * 1.3);
        if (p.lift > 0) {
            p.legL = p.legR = {14, -20};
        }
    } else {
        p.armL = p.armR = {30, 30};
        p.mouth = 0.5;
    }
    if (f == 0 || f == 6) {
        drawPuff(cr, p.x - 60, kHopGround - 8, 16, 0.9);
        drawPuff(cr, p.x + 60, kHopGround - 8, 16, 0.9);
    }
    monkeyShow(cr, p);
}

void hopTalk(cairo_t* cr, int f, int) {
    constexpr std::array<double, 5> mouth = {0, 0.7, 1, 0.6, 0.3};
    constexpr std::array<double, 5> tilt = {0, 3, 5, 3, 1};
    Pose p = standing(kHopX, kHopScale);
    p.y = kHopGround;
    p.armL = p.armR = {38, -78};
    p.mouth = at(mouth, f);
    p.headTilt = at(tilt, f);
    p.headBob = f == 2 ? -2 : 0;
    p.tail = 6 * std::sin(cycle(f, 5));
    monkeyShow(cr, p);
}

// ---- Sequence 6: skateboard.

constexpr double kSkateScale = 0.92;
constexpr double kDeckTop = kGround + 6 - 39 * kSkateScale;  // wheels on the ground
constexpr Point kTailWheel{kRightX + 54 * kSkateScale, kGround + 6};

void rider(Pose& p) {
    p.legL = {20, -10};
    p.legR = {20, -10};
}

void skateRide(cairo_t* cr, int f, int n) {
    const double a = cycle(f, n);
    const double bob = 2 * std::sin(2 * a);
    drawSkateboard(cr, kRightX, kDeckTop + bob, 0, -90.0 * f / n, kSkateScale);
    Pose p = standing(kRightX, kSkateScale);
    p.y = kDeckTop + bob;
    rider(p);
    p.lean = -7;
    p.armL = {92 + 10 * std::sin(a), 12};
    p.armR = {84 - 10 * std::sin(a), -12};
    p.lookX = -0.8;
    p.mouth = 0.65;
    p.tail = -12 + 6 * std::sin(a);
    monkeyShow(cr, p);
    drawSpeedLines(cr, kRightX + 96, kDeckTop - 70, 1, 44, static_cast<double>(f) / n);
}

// The deck's middle when the board is turned by `angle`: about the tail wheel's ground point while it
// brakes, about the end of its tail once it flips up to stand on it.
Point deckAt(double angle) {
    // skateStop's board goes from 18 to 46 degrees, so the pivot changes between pictures. dx and
    // dy are the deck's middle seen from the pivot with the board flat, then turned by the angle.
    // At 0 this gives (1060, 748.12), the riding position; at 90 it gives about (1157.5, 695.5),
    // the board on end.
    const bool onTail = angle >= 30;
    const Point pivot = onTail ? Point{kRightX + 94 * kSkateScale, kGround + 4} : kTailWheel;
    const double dx = (onTail ? -94 : -54) * kSkateScale;
    const double dy = onTail ? -12 * kSkateScale : kDeckTop - kTailWheel.y;
    const double c = std::cos(rad(angle)), s = std::sin(rad(angle));
    return {pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy};
}

// Beside the board stood on its end, one hand on it; `squash` < 1 for the landing.
void skateStandPose(cairo_t* cr, double mouth, double tilt, double squash) {
    const Point deck = deckAt(90);
    drawSkateboard(cr, deck.x, deck.y, 90, 0, kSkateScale);
    Pose p = standing(kRightX, kSkateScale);
    p.squash = squash;
    if (squash < 0.95) {
        p.legL = p.legR = {34, -54};
        p.armR = {95, 20};
    } else {
        // reachArm works from the pose's place, scale and squash, so these are set first. The
        // target lies about 63.2 rig units from the shoulder, just over the 62.5 reachArm allows,
        // so the arm comes out nearly straight with the hand a little short of it.
        p.armR = reachArm(p, true, {deck.x - 10, deck.y - 50 * kSkateScale});
    }
    p.armL = {38, -78};
    p.mouth = mouth;
    p.headTilt = tilt;
    monkeyShow(cr, p);
}

void skateStand(cairo_t* cr, double mouth, double tilt) {
    skateStandPose(cr, mouth, tilt, 1);
}

// Tail down to brake, a hop off, and the board flipped up to stand on its end beside the monkeyShow.
void skateStop(cairo_t* cr, int f, int) {
    constexpr std::array<double, 5> board = {0, 10, 18, 46, 74};
    constexpr std::array<double, 5> dust = {0, 0.5, 1, 0.7, 0.4};
    // Frame 5 is the landing and later frames stand still; both return here, so the five-entry
    // tables serve frames 0 to 4.
    if (f >= 5) {
        skateStandPose(cr, f == 5 ? 0.5 : 0.35, 0, f == 5 ? 0.84 : 1);
        if (f == 5) {
            drawPuff(cr, kRightX - 50, kGround - 8, 14, 0.7);
        }
        return;
    }
    const double angle = at(board, f);
    const Point deck = deckAt(angle);
    if (at(dust, f) > 0) {
        drawPuff(cr, kTailWheel.x + 18, kGround - 10, 12 + 12 * at(dust, f), at(dust, f));
    }
    drawSkateboard(cr, deck.x, deck.y, angle, 0, kSkateScale);
    Pose p = standing(kRightX, kSkateScale);
    if (f <= 2) {
        // While still riding, the root follows the deck's middle and the lean is 0.6 of the
        // board's angle, 10.8 degrees on frame 2. From frame 3 the hop has left the board, so x
        // stays at kRightX.
        p.y = deck.y;
        p.x = deck.x;
        p.lean = angle * 0.6;
        rider(p);
        p.armL = {100, 20};
        p.armR = {70, 10};
        p.mouth = 0.9;
        if (f == 2) {
            p.lift = -8;
            p.legL = p.legR = {30, -50};
        }
    } else {
        p.y = kDeckTop;
        p.lift = f == 3 ? 8 : 14;
        p.armL = p.armR = {150, 10};
        p.legL = p.legR = {22, -34};
        p.mouth = 0.8;
    }
    monkeyShow(cr, p);
}

void skateTalk(cairo_t* cr, int f, int) {
    constexpr std::array<double, 3> mouth = {0.8, 0.45, 0};
    constexpr std::array<double, 3> tilt = {4, 2, 0};
    skateStand(cr, at(mouth, f), at(tilt, f));
}

// ---- Sequence 7: juggling.

constexpr std::array<unsigned, 3> kBalls = {colour::coral, colour::sun, colour::teal};
constexpr double kBallR = 17;

// balls[i] is drawn in kBalls[i], and both holding and juggle keep that order, so a ball keeps its
// colour from step to step. Positions are in screen coordinates, like those from handOf.
struct Held {
    Pose pose;
    std::array<Point, 3> balls;
};

// Standing with one ball in the left hand and two stacked on the right.
Held holding(int f) {
    constexpr std::array<double, 6> lift = {0, 5, 9, 5, 1, 0};
    constexpr std::array<double, 6> mouth = {0, 0.6, 0.9, 0.5, 0.8, 0.3};
    Pose p = standing(kLeftX);
    p.lift = at(lift, f);
    p.mouth = at(mouth, f);
    p.armL = p.armR = {58, 70};
    p.headTilt = f == 2 ? 4 : (f == 4 ? -3 : 0);
    p.tail = 8 * std::sin(f);
    // Taken after lift and arms are set, so the balls rise with the hands. A ball's centre sits 23
    // above the hand's, and the stacked one 34 higher, one ball's width, so the two touch.
    const Point l = handOf(p, false), r = handOf(p, true);
    return {p,
            {Point{l.x, l.y - kBallR - 6}, Point{r.x, r.y - kBallR - 6}, Point{r.x, r.y - 3 * kBallR - 6}}};
}

void drawHeld(cairo_t* cr, const Held& h) {
    monkeyShow(cr, h.pose);
    for (std::size_t i = 0; i < h.balls.size(); ++i) {
        drawBall(cr, h.balls[i].x, h.balls[i].y, kBallR, kBalls[i], 20);
    }
}

void juggleIdle(cairo_t* cr, int f, int) {
    drawHeld(cr, holding(f));
}

// Where a ball is at `u` (0 to 1) of its round: thrown from the right hand high over the head to the left
// hand, then passed low back to the right.
Point showerPath(double u) {
    constexpr Point right{212, 672}, left{38, 672};
    constexpr double apex = 492;
    // Two thirds of the round go to the high throw and one third to the low pass, and s rescales
    // each part to 0 to 1. u = 1/3 gives s = 0.5 and the top of the arc at (125, 492); u = 5/6
    // gives the lowest point of the pass at (125, 688). Both parts meet at the left hand, so the
    // path has no break.
    if (u < 2.0 / 3) {
        const double s = u * 1.5;
        return {right.x + (left.x - right.x) * s, right.y - 4 * (right.y - apex) * s * (1 - s)};
    }
    const double s = (u - 2.0 / 3) * 3;
    return {left.x + (right.x - left.x) * s, left.y + 16 * std::sin(kPi * s)};
}

void juggle(cairo_t* cr, int f, int n) {
    const Held rest = holding(0);
    // The first and last frames are the resting pose of holding(0), so the step joins juggleIdle's
    // first picture at both ends.
    if (f == 0 || f == n - 1) {
        drawHeld(cr, rest);
        return;
    }
    // t runs from 0 on frame 1 to 1 on frame n - 2, so n must be above 3 for the frames in
    // between. The balls make two rounds over it.
    const double t = static_cast<double>(f - 1) / (n - 3);
    // The first and last moving frames place each ball halfway between its resting spot and its
    // path, which softens the start and stop.
    const double blend = (f == 1 || f == n - 2) ? 0.5 : 1;
    Held h = rest;
    h.pose.mouth = 0.35 + 0.3 * std::sin(t * 6 * kPi);
    h.pose.lookY = -0.7;
    h.pose.lookX = 0.5 * std::sin(t * 4 * kPi);
    for (std::size_t i = 0; i < 3; ++i) {
        const Point path = showerPath(std::fmod(2 * t + static_cast<double>(i) / 3, 1.0));
        const Point from = rest.balls[i];
        h.balls[i] = {from.x + (path.x - from.x) * blend, from.y + (path.y - from.y) * blend};
    }
    // Six pumps over the step, one per ball in each of the two rounds, with the hands moving in
    // opposite directions.
    const double pump = std::sin(t * 4 * kPi * 3);
    h.pose.armL = reachArm(h.pose, false, {44, 690 + 8 * pump});
    h.pose.armR = reachArm(h.pose, true, {206, 690 - 8 * pump});
    monkeyShow(cr, h.pose);
    for (std::size_t i = 0; i < 3; ++i) {
        drawBall(cr, h.balls[i].x, h.balls[i].y, kBallR, kBalls[i], 40 * f + 60 * static_cast<double>(i));
    }
}

// Canvas sizes are chosen so each final step stays on the screen, right of x 916 or left of x 293.
const std::vector<StepArt> kSteps = {
    {1, 1, 270, 400, true, chuteDrop},
    {1, 2, 270, 609, false, chuteLand},
    {1, 3, 283, 588, false, wave},
    {2, 1, 283, 358, false, dance},
    {2, 2, 283, 358, false, danceTalk},
    {3, 1, 440, 353, true, driveIn<kCarRight>},
    {3, 2, 365, 353, false, brake<kCarRight>},
    {3, 3, 365, 353, false, talkInCar<kCarRight>},
    {4, 1, 350, 385, true, somersault},
    {4, 2, 310, 365, false, hopLand},
    {4, 3, 310, 365, false, hopTalk},
    {5, 1, 345, 300, true, driveIn<kCarLeft>},
    {5, 2, 350, 300, false, brake<kCarLeft>},
    {5, 3, 345, 300, false, talkInCar<kCarLeft>},
    {6, 1, 400, 328, true, skateRide},
    {6, 2, 360, 328, false, skateStop},
    {6, 3, 330, 328, false, skateTalk},
    {7, 1, 283, 328, false, juggleIdle},
    {7, 2, 283, 328, false, juggle},
};

}  // namespace

const std::vector<StepArt>& stepArts() {
    return kSteps;
}

const StepArt& stepArt(int type, int step) {
    for (const StepArt& s : kSteps) {
        if (s.type == type && s.step == step) {
            return s;
        }
    }
    throw std::out_of_range("no monkey step " + std::to_string(type) + "/" + std::to_string(step));
}

// A step that moves in is placed where the step after it stands, because it is drawn in that
// landed step's frame: step 1 of sequence 4 takes the place of step 2. A row marked movesIn
// therefore needs a following step.
Point stepPlace(const StepArt& art) {
    const catalogue::MonkeySteps db{};
    const int step = art.movesIn ? art.step + 1 : art.step;
    return {static_cast<double>(kMonkeyX + db.stepX(art.type, step)),
            static_cast<double>(db.stepY(art.type, step))};
}

// Steps draw in screen coordinates, so the shift by the step's place brings that part of the
// screen to the canvas's origin. The lambda draws on c, the context withShadow passes in, not on
// cr; save and restore leave the caller's transform as it was.
void renderStepFrame(cairo_t* cr, const StepArt& art, int frame, int frames) {
    const Point at = stepPlace(art);
    cairo_save(cr);
    cairo_translate(cr, -at.x, -at.y);
    withShadow(cr, 4, 5, [&](cairo_t* c) { art.draw(c, frame, frames); });
    cairo_restore(cr);
}

}  // namespace artgen::monkeyShow
