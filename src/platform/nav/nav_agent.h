#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/nav_types.h"
#include "platform/scene/component.h"

namespace Platform {

class NavigationSystem;

// A character moved over the navigation mesh by the crowd. While enabled and on the mesh it owns
// its transform's position (and, with updateRotation, its heading); moving the transform from
// outside teleports the agent there. Configuration fields take effect before the next crowd
// update. Disabling takes the agent out of the crowd and forgets its path; enabling puts it back
// at its transform's position.
class NavAgent : public Component {
public:
    float speed = 3.5f;             // metres per second
    float angularSpeed = 120.0f;    // degrees per second the heading turns towards the velocity
    float acceleration = 8.0f;      // metres per second squared
    float stoppingDistance = 0.0f;  // the agent has arrived once this close to its destination
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;  // halts at once; the path is kept
    bool updateRotation = true;
    int areaMask = k_AllAreas;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    float neighbourQueryRange = 6.0f;  // how far neighbours and walls are considered when steering
    // How far ahead the agent looks for a straighter line along its path each frame; 0 turns it
    // off (the path still follows the shortest line through its corridor). Costly in swarms.
    float pathOptimizationRange = 15.0f;

    // Plans a path to the point (or to the closest point of the mesh reachable from the agent).
    // False, with a logged warning, when the agent is off the mesh or the point is nowhere near
    // the mesh.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return m_destination; }
    void ResetPath();
    // Moves the agent to the closest mesh point near the position and forgets its path.
    bool Warp(const Vector3& position);

    bool isOnNavMesh() const;
    bool hasPath() const { return m_hasPath && isOnNavMesh(); }
    bool pathPending() const { return m_requestPending && isOnNavMesh(); }
    NavMeshPathStatus pathStatus() const { return m_status; }
    // Along the path to its end; 0 once arrived.
    float remainingDistance() const;
    Vector3 velocity() const;
    // Where the current path ends (the closest reachable point for a partial path).
    Vector3 pathEndPosition() const;
    // The corners of the current path from the agent's position to its end.
    void GetPathCorners(std::vector<Vector3>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    struct CrowdKey {
        float maxSpeed = -1.0f, acceleration = 0.0f, radius = 0.0f, height = 0.0f, range = 0.0f,
              lookAhead = 0.0f;
        int avoidance = -1, filter = -1;
        friend bool operator==(const CrowdKey&, const CrowdKey&) = default;
    };

    NavigationSystem* m_system = nullptr;
    int m_crowdIndex = -1;
    int m_listIndex = -1;
    Vector3 m_destination{0.0f};
    Vector3 m_lastFailedDestination{Math::kInfinity};
    Vector3 m_written{Math::kInfinity};
    uint32_t m_syncedVersion = 0;
    CrowdKey m_applied;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathComplete;
    float m_brake = 1.0f;
    float m_yaw = 0.0f;  // heading last written, radians about +y
    bool m_hasDestination = false;
    bool m_requestPending = false;
    bool m_hasPath = false;
    bool m_parked = false;  // holding at the end of a partial path
    bool m_offMeshLogged = false;
    bool m_badValueLogged = false;
};

}  // namespace Platform
