#include "wireview/view_transform.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "console/rounding.h"
#include "wireview/far_points.h"

namespace kelvane {

namespace {

constexpr float kStartPhi = 70;
constexpr float kStartTheta = 30;
constexpr int kStartEnlargements = 4;
// Single-precision constants, as the view has always used them.
constexpr float kLengthMargin = 1.1f;
constexpr float kWindowAspect = 1.4f;

double squared(float value) { return double(value) * double(value); }

}  // namespace

Projection::Projection(float phi, float theta) {
    const double a = double(phi) * degToRad(), b = double(theta) * degToRad();
    sinA_ = std::sin(a), cosA_ = std::cos(a);
    sinB_ = std::sin(b), cosB_ = std::cos(b);
}

float Projection::u(double x, double y, double /*z*/) const { return toStoredWithin(-x * sinA_ + y * cosA_); }

float Projection::v(double x, double y, double z) const {
    return toStoredWithin(((z * sinB_) - (x * cosB_) * cosA_) - (y * cosB_) * sinA_);
}

float viewU(double x, double y, double z, float phi, float theta) {
    return Projection(phi, theta).u(x, y, z);
}

float viewV(double x, double y, double z, float phi, float theta) {
    return Projection(phi, theta).v(x, y, z);
}

WorldWindow worldWindow(const ViewTransform& view) {
    const double c = -double(view.viewLength) / 2;
    return {c + view.shiftX, c + view.shiftY, (double(view.viewLength) * kWindowAspect + c) + view.shiftX,
            (double(view.viewLength) + c) + view.shiftY};
}

float viewReachSquared(const WireModel& model) {
    if (model.firstEndReachSquared > 0) return model.firstEndReachSquared;
    double farthest = 0;
    for (const WireSegment& s : model.segments) {
        farthest = std::max(farthest, squared(s.end1X) + squared(s.end1Y) + squared(s.end1Z));
        farthest = std::max(farthest, squared(s.end2X) + squared(s.end2Y) + squared(s.end2Z));
    }
    return farthest > 0 ? toStoredWithin(farthest) : 1.0f;
}

void applyWindow(const ViewTransform& view, Console& console) {
    const WorldWindow window = worldWindow(view);
    // An empty window (a length scaled down to nothing) stops the program here.
    console.setWindow(window.left, window.bottom, window.right, window.top);
}

void initialiseView(ViewTransform& view, float reachSquared, Console& console) {
    view.viewLength = toStored(std::sqrt(double(reachSquared)) * kLengthMargin);
    view.phi = kStartPhi, view.theta = kStartTheta;
    view.shiftX = 0, view.shiftY = 0;
    for (int i = 0; i < kStartEnlargements; ++i) enlargeView(view, console);
}

void enlargeView(ViewTransform& view, Console& console) {
    view.viewLength = toStored(std::pow(2.0, 0.25) * view.viewLength);
    applyWindow(view, console);
}

void reduceView(ViewTransform& view, Console& console) {
    view.viewLength = toStored((1 / std::pow(2.0, 0.25)) * view.viewLength);
    applyWindow(view, console);
}

void shiftView(ViewTransform& view, int dx, int dy, Console& console) {
    const double step = double(view.viewLength) / 10;
    if (dy != 0) view.shiftY = toStored(view.shiftY - dy * step);
    if (dx != 0) view.shiftX = toStored(view.shiftX - dx * step);
    applyWindow(view, console);
}

void centreView(ViewTransform& view, Console& console) {
    view.shiftX = 0, view.shiftY = 0;
    applyWindow(view, console);
}

void fitView(ViewTransform& view, const WireModel& model, Console& console) {
    if (model.segments.empty()) return centreView(view, console);
    const Projection projection(view);
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    auto take = [&](double x, double y, double z) {
        const double u = projection.u(x, y, z), v = projection.v(x, y, z);
        left = std::min(left, u), right = std::max(right, u);
        bottom = std::min(bottom, v), top = std::max(top, v);
    };
    for (const WireSegment& s : model.segments) {
        take(s.end1X, s.end1Y, s.end1Z);
        take(s.end2X, s.end2Y, s.end2Z);
    }
    const double height = std::max(top - bottom, (right - left) / kWindowAspect);
    const float length = toStoredWithin(height * kLengthMargin);
    if (length > 0) view.viewLength = length;
    // The window's middle lies 0.7 of its height right of its left edge,
    // which is half its height left of the shift.
    const double middleAcross = double(kWindowAspect) / 2 - 0.5;
    view.shiftX = toStoredWithin((left + right) / 2 - middleAcross * view.viewLength);
    view.shiftY = toStoredWithin((bottom + top) / 2);
    applyWindow(view, console);
}

void rotatePhi(ViewTransform& view, int delta) {
    view.phi = toStored(double(view.phi) + delta);
    if (view.phi >= 360) view.phi = toStored(double(view.phi) - 360);
    if (view.phi < 0) view.phi = toStored(double(view.phi) + 360);
}

void tiltTheta(ViewTransform& view, int delta) { view.theta = toStored(double(view.theta) + delta); }

float axisLength(const ViewTransform& view) { return toStored(double(view.viewLength) / 4); }

}  // namespace kelvane
