#include "platform/render/screen.h"

#include <cmath>
#include <string>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "platform/scene/world_system.h"

namespace Platform {

namespace {

// The screen's state belongs to the world, so that every run (and every test) starts from the
// defaults.
class ScreenState;
// The current world's state: reads are frequent (every interface rectangle asks), so they skip
// the world's system lookup. One world at a time, so one state at a time.
ScreenState* g_live = nullptr;

class ScreenState final : public IWorldSystem {
public:
    explicit ScreenState(World&) { g_live = this; }
    ~ScreenState() override {
        if (g_live == this) g_live = nullptr;
    }
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    uint32_t version = 1;
};

const ScreenState* Find() {
    return g_live;
}

ScreenState* Writable() {
    World* w = World::CurrentOrNull();
    if (!w) {
        Log::Error("The screen cannot be changed without a world");
        return nullptr;
    }
    return &w->System<ScreenState>();
}

}  // namespace

int Screen::width() {
    const ScreenState* s = Find();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    const ScreenState* s = Find();
    return s ? s->height : kDefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size must be at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                   std::to_string(height));
        return;
    }
    ScreenState* s = Writable();
    if (!s || (s->width == width && s->height == height)) return;
    s->width = width;
    s->height = height;
    ++s->version;
}

float Screen::dpi() {
    const ScreenState* s = Find();
    return s ? s->dpi : kDefaultDpi;
}

void Screen::SetDpi(float dpi) {
    if (!(dpi > 0.0f) || std::isinf(dpi)) {
        Log::Error("Screen dpi must be a positive number");
        return;
    }
    if (ScreenState* s = Writable()) s->dpi = dpi;
}

uint32_t Screen::version() {
    const ScreenState* s = Find();
    return s ? s->version : 1;
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::Rect) {
    type.Field("x", &Self::x)
        .Field("y", &Self::y)
        .Field("width", &Self::width)
        .Field("height", &Self::height);
}
