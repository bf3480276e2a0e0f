/*
 * Gives an obstacle a random pose and spin, then turns it frame by frame while isRotate is set.
 * OnStart does the first dressing and OnEnable the later ones; both go through Randomise, which
 * also starts the delayed centring routine.
 */
#include "race/obstacle_controller.h"

#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "race/road_manager.h"

namespace Runway {

void ObstacleContrller::OnStart() {
    Randomise();
}

void ObstacleContrller::OnEnable() {
    // Before the first start this does nothing, since OnStart will dress the obstacle; without the
    // check the values could be drawn twice and two centring routines started.
    if (wasStarted()) Randomise();
}

void ObstacleContrller::Randomise() {
    using Platform::Random;
    if (randomRotationAtStart) {
        const float x = Random::Range(minRotation.x, maxRotation.x);
        const float y = Random::Range(minRotation.y, maxRotation.y);
        const float z = Random::Range(minRotation.z, maxRotation.z);
        transform()->SetEulerAngles({x, y, z});
    }
    // The draw lies between 0.001 and 0.999, so a frequency of 0 never scales and 1 always does.
    if (Random::Range(0.001f, 0.999f) <= scaleFrequency) {
        const float x = Random::Range(minScale.x, maxScale.x);
        const float y = Random::Range(minScale.y, maxScale.y);
        const float z = Random::Range(minScale.z, maxScale.z);
        transform()->SetLocalScale({x, y, z});
    }
    currentSpeedRotation = Random::Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = Random::Range(0.001f, 0.999f) <= rotationFrequency;
    Platform::StartRoutine(this, CenterSoon());
}

Platform::Routine ObstacleContrller::CenterSoon() {
    co_await Platform::WaitSeconds(k_CenterDelay);
    if (!isCenter) co_return;
    // The position is read after the wait, so the z in force by then is kept. A tunnel height of 4
    // puts the obstacle at local y 2; with no road, the default height of a fresh RoadManager is
    // used.
    const RoadManager* road = RoadManager::Instance();
    const float h = road ? road->tunnelHeight : RoadManager().tunnelHeight;
    const Platform::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({0.0f, h * 0.5f, p.z});
}

void ObstacleContrller::OnUpdate() {
    if (!isRotate) return;
    // A dirRotation z of 10 at speed 5 turns by 50 per second, whatever the frame rate.
    transform()->Rotate(dirRotation * (currentSpeedRotation * Platform::Time::deltaTime()),
                        Platform::Space::Self);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::ObstacleContrller) {
    type.Field("isCenter", &Self::isCenter)
        .Field("scaleFrequency", &Self::scaleFrequency)
        .Field("minScale", &Self::minScale)
        .Field("maxScale", &Self::maxScale)
        .Field("randomRotationAtStart", &Self::randomRotationAtStart)
        .Field("minRotation", &Self::minRotation)
        .Field("maxRotation", &Self::maxRotation)
        .Field("rotationFrequency", &Self::rotationFrequency)
        .Field("dirRotation", &Self::dirRotation)
        .Field("minSpeedRotation", &Self::minSpeedRotation)
        .Field("maxSpeedRotaion", &Self::maxSpeedRotaion)
        .Field("currentSpeedRotation", &Self::currentSpeedRotation)
        .Field("isRotate", &Self::isRotate);
}
