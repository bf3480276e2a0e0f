#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Platform {

class RigidBody;
namespace PhysicsInternal {
struct ShapeDesc;
class Simulation;
}  // namespace PhysicsInternal

// Base of the collision shapes. A collider takes part in collisions and queries while it is
// enabled on an active object and its settings describe a usable shape. It sits on its object's
// layer and follows the object's transform, scale included. Settings changed through the setters
// take effect at the next physics step or query. The concrete colliders and RigidBody are final
// and have no contact hooks: contact callbacks pass them by (see WithoutContactHooks).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/OnTriggerExit) instead of colliding.
    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);

    // The rigid body that moves this collider: the nearest enabled one on this object or above.
    RigidBody* attachedRigidBody() const;
    // The point of this collider nearest to position; position itself when it lies inside a
    // solid shape. Without a usable shape in the physics world, position is returned.
    Vector3 ClosestPoint(const Vector3& position) const;
    // True while the collider takes part in collisions and queries.
    bool isInPhysics() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape the settings ask for at the given object scale; false with a reason when they
    // cannot make one.
    virtual bool DescribeShape(const Vector3& scale, PhysicsInternal::ShapeDesc& out,
                               std::string& error) const = 0;
    // Tells the physics world that a setting changed.
    void SettingsChanged();

private:
    friend class PhysicsInternal::Simulation;
    bool m_isTrigger = false;
    int m_slot = -1;  // the physics world's record of this collider, once it has been enabled
};

}  // namespace Platform
