#pragma once

#include <cstdint>

#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"

namespace Platform {

class NavigationSystem;

// Something agents must not walk through. Carving cuts its footprint (grown by the agent radius)
// out of the mesh, so paths go around it or end before it; the tiles it touches are rebuilt
// before the next crowd update whenever it is added, moved past carvingMoveThreshold, changed
// or removed. Without carving it is a stationary disc that agents steer around.
// A box turns with its object's heading only (its yaw); pitch and roll are ignored.
class NavObstacle : public Component {
public:
    NavObstacleShape shape = NavObstacleShape::Box;
    Vector3 center{0.0f};            // in the object's space
    Vector3 size{1.0f, 1.0f, 1.0f};  // box
    float radius = 0.5f;             // cylinder
    float height = 2.0f;             // cylinder
    bool carving = false;
    float carvingMoveThreshold = 0.1f;  // metres (and the box corners' travel when it turns)

    bool isCarving() const { return m_carveRef != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    struct Footprint {
        NavObstacleShape shape = NavObstacleShape::Box;
        Vector3 center{0.0f};       // world space
        Vector3 halfExtents{0.0f};  // box: world half size; cylinder: radius, half height, radius
        float yaw = 0.0f;           // radians
    };

    NavigationSystem* m_system = nullptr;
    int m_listIndex = -1;
    uint32_t m_carveRef = 0;
    int m_discIndex = -1;
    Footprint m_applied;  // what is carved
    Footprint m_current;  // this frame's placement
    bool m_currentValid = false;
    Vector3 m_discBase{0.0f};
    Vector3 m_discPosition{0.0f};
    float m_discRadius = 0.0f;
    bool m_badValueLogged = false;
    bool m_capacityLogged = false;
    bool m_spanLogged = false;
};

}  // namespace Platform
