#pragma once

#include <string>

#include "platform/input/autoplay.h"
#include "platform/scene/math.h"

namespace Platform {
class SceneObject;
}

namespace Rampart {

// Where a widget's object sits on screen: the centre of its rectangle, in pixels.
Platform::Vector2 ScreenCentreOf(const Platform::SceneObject& widget);

// Plays the main menu as a person would: waits for the title, presses PLAY, and presses the
// highest open level on the level map, which loads behind the loading page.
class MenuAutoplayer : public Platform::IAutoplayer {
public:
    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override;
    bool finished() const override { return m_Step == Step::Done; }
    std::string Result() const override { return m_Result; }

private:
    enum class Step { WaitForTitle, OpenMap, PickLevel, Loading, Done };
    // Clicks the object at that path once it has been still on screen for a while.
    bool ClickWhenSettled(Platform::World& world, Platform::ScriptedInput& input,
                          Platform::SceneObject* target);

    Step m_Step = Step::WaitForTitle;
    int m_Frames = 0;
    int m_Settled = 0;
    std::string m_Result;
};

}  // namespace Rampart
