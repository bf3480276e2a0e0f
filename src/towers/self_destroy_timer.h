#pragma once

#include <memory>

#include "core/timer.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"

namespace Rampart {

// Returns its object to its pool a set time after it was enabled.
class SelfDestroyTimer : public Platform::Component {
public:
    float time = 5.0f;
    Platform::ConfiguredEvent<> death;

    void OnEnable() override;
    void OnUpdate() override;

    Timer* timer() const { return m_Timer.get(); }

protected:
    virtual void OnTimeEnd();

private:
    std::unique_ptr<Timer> m_Timer;
};

}  // namespace Rampart
