#pragma once

#include "actors/health_change_info.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace Rampart {

class PlayerHomeBase;

// The total health left in the level's home bases, refreshed when the first base is hurt.
class PlayerBaseHealth : public Platform::Component {
public:
    Platform::Ref<Platform::Text> display;

    void UpdateDisplay();
    void OnStart() override;
    void OnDestroy() override;

protected:
    virtual void OnBaseDamaged(HealthChangeInfo info);

private:
    Platform::Ref<PlayerHomeBase> m_Watched;
};

}  // namespace Rampart
