#pragma once

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Fieldkit {

// Dust under the character only on ground painted for it: every frame it looks straight down,
// takes the ground triangle's corner nearest to the contact and reads its vertex colour; an alpha
// below 0.5 means dusty ground. Ground without a mesh collider leaves the emitter as it is.
class FootStepEffect : public Platform::Component {
public:
    static constexpr float k_DustAlpha = 0.5f;

    Platform::Ref<Platform::Transform> rayStart;
    Platform::Ref<Platform::Transform> particleOffset;  // parent of the emitter, moved to ground height
    Platform::Ref<Platform::ParticleSystem> PS;

    void OnUpdate() override;

private:
    bool m_ReportedMissing = false;
};

}  // namespace Fieldkit
