#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Runway {

class RoadItemPool;

// Lays the road ahead of the rider: `lenghtRoad` copies of the road piece, 10 units apart from
// z = -5, and keeps the bend offset drifting while the race is on.
class RoadManager : public Platform::Component {
public:
    static constexpr float k_Start = -5.0f;
    static constexpr float k_Spacing = 10.0f;
    static constexpr float k_RecycleSpacing = 9.97f;
    static constexpr int k_BarePieces = 6;
    static constexpr float k_DriftLimit = 20.0f;
    static constexpr float k_DriftStep = 0.03f;

    Platform::Ref<Platform::SceneObject> partOfRoad;
    int lenghtRoad = 0;
    float tunnelWidth = 4.0f;
    float tunnelHeight = 4.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    Platform::Vector3 posBegin{0.0f};
    bool flagX = true;
    bool flagY = true;
    float timeLast = 0.0f;
    // Copies of each coin and obstacle kind made before the race (0: one per piece), so that
    // dressing the road never makes new objects.
    int copiesPerKind = 0;

    static RoadManager* Instance() { return s_Instance.Get(); }

    void CreateRoad();
    void MovePosXLeft();
    void MovePosXRight();
    void MovePosYTop();
    void MovePosYDow();

    // Where pieces park the coins and obstacles they take off, for the next dressing to reuse.
    RoadItemPool* itemPool() const { return m_Pool; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    RoadItemPool* m_Pool = nullptr;
    static inline Platform::Ref<RoadManager> s_Instance;
};

}  // namespace Runway
