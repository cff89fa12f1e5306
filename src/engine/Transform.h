// A 2D affine transform for placing display objects: local box coordinates to parent or screen units.
#pragma once

#include <cmath>

namespace engine {

// Maps (u, v) to (a u + c v + tx, b u + d v + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation to (x, y), then clockwise rotation in degrees (y points down), then scale.
    static Affine place(double x, double y, double rotationDeg, double xs, double ys) {
        const double r = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * xs, sn * xs, -sn * ys, cs * ys, x, y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void apply(double u, double v, double& x, double& y) const {
        x = a * u + c * v + tx;
        y = b * u + d * v + ty;
    }
    double det() const { return a * d - b * c; }
    bool operator==(const Affine&) const = default;
    // The local point that maps to (x, y); false for a degenerate transform (a scale of 0).
    bool invert(double x, double y, double& u, double& v) const {
        const double k = det();
        if (std::abs(k) < 1e-12)
            return false;
        const double dx = x - tx, dy = y - ty;
        u = (d * dx - c * dy) / k;
        v = (-b * dx + a * dy) / k;
        return true;
    }
};

class DisplayObject;
// The object's own placement in its parent, and its placement on the screen through every ancestor.
Affine localTransform(const DisplayObject& o);
Affine worldTransform(const DisplayObject& o);

}  // namespace engine
