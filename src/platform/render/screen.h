#pragma once

#include "platform/scene/math.h"
#include "platform/storage/application.h"

namespace Platform {

class World;

// An axis-aligned rectangle: a minimum corner and a size (screen pixels, canvas units, or the
// 0..1 viewport of a camera).
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    friend bool operator==(const Rect&, const Rect&) = default;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included; NaN points are outside.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
};

// The screen of the current world. Headless, its size is whatever was last set (1280 x 720 at
// start); the window sets it from its drawable size. Reads without a world give the defaults.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 160.0f;

    static int width();
    static int height();
    // Sizes below 1 pixel are refused with a logged error.
    static void SetResolution(int width, int height);
    static float dpi();
    static void SetDpi(float dpi);
    // The application's screen sleep setting (SleepTimeout::k_NeverSleep, k_SystemSetting or
    // idle seconds), which outlives worlds.
    static int sleepTimeout() { return Application::screenSleepTimeout(); }
    static void SetSleepTimeout(int timeout) { Application::SetScreenSleepTimeout(timeout); }
    // Moves on every size change, so that layouts can tell when to recompute.
    static uint32_t version();
};

}  // namespace Platform
