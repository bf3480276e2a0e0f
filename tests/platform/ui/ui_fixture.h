#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/scripted_input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/world_fixture.h"

namespace Testing {

// An 800 x 600 screen, an event system and scripted input. Elements are made with their
// rectangle given in the parent's coordinates from its lower-left corner, which on a canvas are
// screen pixels.
class UiTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Platform::Screen::SetResolution(800, 600);
        events = &world->System<Platform::EventSystem>();
        input = &Platform::ScriptedInput::Install(*world);
    }

    Platform::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                 Platform::SceneObject* parent = nullptr) {
        auto* c = Make(name, parent)->Add<Platform::Canvas>();
        c->sortingOrder = sortingOrder;
        if (parent) {  // nested: fill the parent
            auto* r = c->sceneObject()->Add<Platform::RectTransform>();
            r->SetAnchors({0, 0}, {1, 1});
            r->SetSizeDelta({0, 0});
        }
        return c;
    }

    Platform::RectTransform* MakeRect(const std::string& name, Platform::SceneObject* parent,
                                      const Platform::Rect& r) {
        auto* t = Make(name, parent)->Add<Platform::RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition(r.min());
        return t;
    }

    Platform::Image* MakeImage(const std::string& name, Platform::SceneObject* parent,
                               const Platform::Rect& r) {
        return MakeRect(name, parent, r)->sceneObject()->Add<Platform::Image>();
    }

    // A button with its image, counting its clicks.
    Platform::Button* MakeButton(const std::string& name, Platform::SceneObject* parent,
                                 const Platform::Rect& r, int* clicks = nullptr) {
        auto* o = MakeRect(name, parent, r)->sceneObject();
        o->Add<Platform::Image>();
        auto* b = o->Add<Platform::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // One frame with a finger going down, or being lifted, or moved.
    void Touch(int finger, const Platform::Vector2& at) {
        input->TouchDown(finger, at);
        Frames(1);
    }
    void Lift(int finger) {
        input->TouchUp(finger);
        Frames(1);
    }
    void Tap(const Platform::Vector2& at, int finger = 0) {
        Touch(finger, at);
        Lift(finger);
    }

    Platform::EventSystem* events = nullptr;
    Platform::ScriptedInput* input = nullptr;
};

}  // namespace Testing
