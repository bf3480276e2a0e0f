/*
 * Places the children round a ring each frame, starting at the object's forward direction. Each
 * child first gets a provisional pose on the circle, Ground probes below that pose, and the answer
 * gives the final pose. CollidersOff takes the child's colliders out for the length of the
 * probing. Its list is the shared m_Colliders buffer, so two of them must not be alive on it at
 * once.
 */
#include "worldbuilding/smart_object.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

using Platform::Quaternion;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

// Switches a child's enabled colliders off and puts exactly those back on when it goes, whatever
// way the probing ends.
class CollidersOff {
public:
    // Moves the enabled colliders to the front and cuts off the rest, so one that was already
    // disabled is not switched on afterwards.
    CollidersOff(Platform::SceneObject& object, std::vector<Platform::Collider*>& list) : m_list(list) {
        m_list.clear();
        object.GetAllInChildren(m_list);
        std::size_t kept = 0;
        for (Platform::Collider* c : m_list)
            if (c->enabled()) m_list[kept++] = c;
        m_list.resize(kept);
        for (Platform::Collider* c : m_list)
            c->SetEnabled(false);
    }
    ~CollidersOff() {
        // A collider may have been destroyed in the meantime, hence the check before touching it.
        for (Platform::Collider* c : m_list)
            if (Platform::IsAlive(c)) c->SetEnabled(true);
        m_list.clear();
    }
    CollidersOff(const CollidersOff&) = delete;
    CollidersOff& operator=(const CollidersOff&) = delete;

private:
    std::vector<Platform::Collider*>& m_list;
};

}  // namespace

void SmartObject::OnUpdate() {
    Platform::Transform& self = *transform();
    const int n = self.childCount();
    // Also keeps the division by n below from dividing by zero.
    if (n == 0) return;
    const Vector3 up = self.up();
    const Vector3 origin = self.position();
    const Quaternion offset = Math::AngleAxis(rotationOffset, up);
    const Quaternion step = Math::AngleAxis(360.0f / static_cast<float>(n), up);
    Vector3 f = self.forward();
    for (int i = 0; i < n; ++i) {
        Platform::Transform& child = *self.GetChild(i);
        // The provisional pose has to be set before Ground is called, which takes its corners and
        // starting point from the child's transform.
        child.SetPosition(origin + f * distance);
        child.SetRotation(offset * Math::LookRotation(f, up));
        Vector3 center;
        const Vector3 normal = Ground(child, center);
        child.SetPositionAndRotation(center, offset * Math::LookRotation(f, normal));
        f = step * f;
    }
}

// A child without a box collider stays on the ring at its present height, with world up as its
// normal.
Vector3 SmartObject::Ground(Platform::Transform& child, Vector3& center) {
    CollidersOff off(*child.sceneObject(), m_Colliders);
    const auto* box = child.sceneObject()->Get<Platform::BoxCollider>();
    if (!box) {
        center = child.position();
        return Math::Up();
    }
    const Vector3 c = box->center();
    const Vector3 h = box->size() * 0.5f;
    // The four bottom corners of the box, taken to world space with the child's provisional
    // rotation.
    const Vector3 corners[4] = {
        child.TransformPoint(Vector3(c.x - h.x, c.y - h.y, c.z - h.z)),
        child.TransformPoint(Vector3(c.x + h.x, c.y - h.y, c.z - h.z)),
        child.TransformPoint(Vector3(c.x - h.x, c.y - h.y, c.z + h.z)),
        child.TransformPoint(Vector3(c.x + h.x, c.y - h.y, c.z + h.z)),
    };
    Vector3 p = child.position();
    Vector3 m = Math::Up();
    Platform::RaycastHit hit;
    for (const Vector3& corner : corners) {
        // Starting above the corner finds ground that is higher than the child, up to
        // k_ProbeHeight. A miss leaves the blend untouched.
        if (!Platform::Physics::Raycast(corner + Vector3(0.0f, k_ProbeHeight, 0.0f), Math::Down(), hit))
            continue;
        // Each hit moves the result halfway, so later corners weigh more and the starting position
        // keeps a share. From height 0 with four hits at height 8 it goes 4, 6, 7, 7.5.
        p = p + (hit.point - p) * 0.5f;
        m = m + (hit.normal - m) * 0.5f;
    }
    center = p;
    // Blending unit vectors that differ gives a shorter one, so the length is restored.
    return Math::Normalize(m);
}

}  // namespace Rampart
