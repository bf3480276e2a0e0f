// The scripted player of the intro scene: it rides forward as a person holding the stick would,
// through the cutscene's trigger, waits out the cutscene (its input does nothing meanwhile) and
// rides on through the gate once control comes back.

#include <cstdio>
#include <memory>
#include <string>

#include "cutscenes/stand_in_rider.h"
#include "kit/player_input.h"
#include "platform/input/autoplay.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/sequencer/cutscene_director.h"

namespace Rampart {

namespace {

class IntroRideAutoplayer final : public Platform::IAutoplayer {
public:
    static constexpr float k_GateLine = 10.0f;  // past the gate: the ride goes on

    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override {
        if (!m_riding) {
            input.Press(Platform::KeyCode::W);
            m_riding = true;
            if (Platform::SceneObject* d = world.Find("Intro Cutscene"))
                m_director = d->Get<Platform::CutsceneDirector>();
            if (Platform::SceneObject* r = world.Find("Rider")) m_rider = r->Get<StandInRider>();
        }
        const Platform::CutsceneDirector* director = m_director.Get();
        const StandInRider* rider = m_rider.Get();
        if (!director || !rider) return;
        const bool playing = director->state() != Platform::PlayState::Stopped;
        if (playing && !m_started) {
            m_started = true;
            m_startedAt = Platform::Time::timeAsDouble();
        } else if (!playing && m_started && !m_ended) {
            m_ended = true;
            m_length = Platform::Time::timeAsDouble() - m_startedAt;
        }
        // Movement over a whole frame in which the player had no control.
        const Fieldkit::PlayerInput* player = Fieldkit::PlayerInput::Instance();
        const bool blocked = player && !player->isActiveAndEnabled();
        if (blocked && m_wasBlocked) m_movedWithoutControl += rider->distanceRidden() - m_lastDistance;
        m_wasBlocked = blocked;
        m_lastDistance = rider->distanceRidden();
        m_pastGate = rider->transform()->position().z >= k_GateLine;
    }
    bool finished() const override { return m_ended && m_pastGate; }
    std::string Result() const override {
        if (!m_started) return "the cutscene never started";
        if (!m_ended) return "the cutscene is still playing";
        char line[160];
        std::snprintf(line, sizeof line,
                      "cutscene played for %.2f s (scaled), rider moved %.2f m without control, %s", m_length,
                      m_movedWithoutControl,
                      m_pastGate ? "then rode through the gate" : "not through the gate yet");
        return line;
    }

private:
    Platform::Ref<Platform::CutsceneDirector> m_director;
    Platform::Ref<StandInRider> m_rider;
    bool m_riding = false, m_started = false, m_ended = false, m_pastGate = false, m_wasBlocked = false;
    double m_startedAt = 0.0, m_length = 0.0;
    float m_lastDistance = 0.0f, m_movedWithoutControl = 0.0f;
};

const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register("intro ride", [](Platform::World&, std::string_view scene) {
        return scene == "Intro Ride" ? std::make_unique<IntroRideAutoplayer>() : nullptr;
    });
    return true;
}();

}  // namespace

}  // namespace Rampart
