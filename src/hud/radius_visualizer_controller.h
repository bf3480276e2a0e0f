#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

class Tower;

// The rings that show a tower's reach, one per radius provider of its current level. Rings are
// made on demand and reused; the list never shrinks.
class RadiusVisualizerController : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> radiusVisualizerPrefab;
    float radiusVisualizerHeight = 0.02f;
    Platform::Vector3 localEuler{0.0f};

    // Puts the rings on `ghost` when given, else on the tower itself.
    void SetupRadiusVisualizers(Tower* tower, Platform::Transform* ghost = nullptr);
    void HideRadiusVisualizers();
    const std::vector<Platform::Ref<Platform::SceneObject>>& radiusVisualizers() const {
        return m_RadiusVisualizers;
    }

private:
    std::vector<Platform::Ref<Platform::SceneObject>> m_RadiusVisualizers;
};

}  // namespace Rampart
