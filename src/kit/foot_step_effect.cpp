/*
 * Switches a dust emitter by the painted alpha of the ground straight below. Each update casts a
 * ray, picks the hit triangle's nearest corner and reads that vertex's colour. When no usable mesh
 * triangle is hit, it returns early and the emitter keeps its last state.
 */
#include "kit/foot_step_effect.h"

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/log.h"

namespace Fieldkit {

using Platform::Vector3;
namespace Math = Platform::Math;

void FootStepEffect::OnUpdate() {
    Platform::Transform* start = rayStart.Get();
    Platform::Transform* offset = particleOffset.Get();
    Platform::ParticleSystem* dust = PS.Get();
    if (!start || !offset || !dust) {
        // Logged once per component, since the check repeats every frame.
        if (!m_ReportedMissing)
            Platform::Log::Error("FootStepEffect needs rayStart, particleOffset and PS to be set", this);
        m_ReportedMissing = true;
        return;
    }

    Platform::RaycastHit hit;
    if (!Platform::Physics::Raycast(start->position(), Math::Down(), hit)) return;
    auto* ground = dynamic_cast<Platform::MeshCollider*>(hit.collider.Get());
    if (!ground || !ground->mesh()) return;
    const Platform::CollisionMesh& mesh = *ground->mesh();

    int corners[3];
    for (int k = 0; k < 3; ++k) {
        corners[k] = mesh.CornerIndex(hit.triangleIndex, k);
        // A negative index means there is no such corner, so leave before it is used to read the
        // vertices.
        if (corners[k] < 0) return;
    }
    const Platform::Transform& frame = *ground->transform();
    int nearest = 0;
    // Vertices are in the mesh's own space and the hit point is in world space, so each corner is
    // transformed first. Squared distances suffice for finding the smallest.
    float nearestDistance = Math::SqrMagnitude(frame.TransformPoint(mesh.vertices[corners[0]]) - hit.point);
    for (int k = 1; k < 3; ++k) {
        const float distance =
            Math::SqrMagnitude(frame.TransformPoint(mesh.vertices[corners[k]]) - hit.point);
        if (distance < nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }

    // Unpainted meshes count as bare ground.
    const int vertex = corners[nearest];
    // The comparison is strict: alpha 0.4 is dusty, exactly 0.5 is not.
    const bool dusty = mesh.hasColors() && static_cast<std::size_t>(vertex) < mesh.colors.size() &&
                       mesh.colors[static_cast<std::size_t>(vertex)].a < k_DustAlpha;
    if (dusty) {
        // Ground at height 2.0 under a character at 2.5 gives a local height of -0.5.
        offset->SetLocalPosition(Vector3(0.0f, hit.point.y - transform()->position().y, 0.0f));
        dust->emission.enabled = true;
    } else {
        dust->emission.enabled = false;
    }
}

}  // namespace Fieldkit
