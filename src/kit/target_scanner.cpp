/*
 * Rules the player out by the cheap tests first (respawning, height, distance, cone) and casts
 * rays only when all of these pass. The first failed test ends the call with null.
 */
#include "kit/target_scanner.h"

#include <cmath>

#include "kit/player_controller.h"
#include "platform/physics/physics.h"
#include "platform/scene/transform.h"

namespace Fieldkit {

using Platform::Vector3;
namespace Math = Platform::Math;

namespace {
// The degree conversion the scanner's cone has always used.
constexpr float kDegToRad = 0.017453292f;
}  // namespace

PlayerController* TargetScanner::Detect(const Platform::Transform& detector, bool useHeightDifference) const {
    PlayerController* player = PlayerController::instance();
    if (!player || player->respawning) return nullptr;

    const Vector3 eye = detector.position() + Vector3(0.0f, heightOffset, 0.0f);
    const Vector3 playerPosition = player->transform()->position();
    const Vector3 d = playerPosition - eye;

    // d.y + heightOffset is the difference from the detector's own position, not from the eyes.
    if (useHeightDifference && std::fabs(d.y + heightOffset) > maxHeightDifference) return nullptr;

    // Distance and direction are taken flat, so a height difference counts only through the
    // optional band above.
    const Vector3 h(d.x, 0.0f, d.z);
    if (Math::SqrMagnitude(h) > detectionRadius * detectionRadius) return nullptr;

    const Vector3 u = Math::Normalize(h);
    // The dot product is compared with the cosine of half the opening: 270 degrees give cos 135,
    // about -0.71, so with a level forward only the 90 degrees behind are blind.
    if (glm::dot(u, detector.forward()) <= std::cos(detectionAngle * 0.5f * kDegToRad)) return nullptr;

    const uint32_t mask = viewBlockerLayerMask.value;
    Platform::RaycastHit hit;
    const bool feetHidden = Platform::Physics::Raycast(eye, Math::Normalize(d), hit, detectionRadius, mask,
                                                       Platform::TriggerQuery::Ignore);
    const Vector3 toHead = playerPosition + Vector3(0.0f, k_HeadHeight, 0.0f) - eye;
    const bool headHidden = Platform::Physics::Raycast(
        eye, Math::Normalize(toHead), hit, Math::Magnitude(toHead), mask, Platform::TriggerQuery::Ignore);
    // One clear ray is enough: a player whose head shows over a low wall is still seen.
    if (feetHidden && headHidden) return nullptr;
    return player;
}

}  // namespace Fieldkit
