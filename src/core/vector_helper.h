#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/transform.h"

namespace Rampart {

// Averages over a set of components (pointers or Refs). Empty entries add nothing but still
// count in the divisor, so they pull the average towards the origin; an empty set gives NaN.
class VectorHelper {
public:
    template <class L>
    static Platform::Vector3 FindAveragePosition(const L& components) {
        Platform::Vector3 sum(0.0f);
        for (const auto& entry : components)
            if (const Platform::Component* c = Present(entry)) sum += c->transform()->position();
        return sum / static_cast<float>(components.size());
    }

    // Velocities of the rigid bodies on the components; components without one add nothing.
    template <class L>
    static Platform::Vector3 FindAverageVelocity(const L& components) {
        Platform::Vector3 sum(0.0f);
        for (const auto& entry : components)
            if (const Platform::Component* c = Present(entry))
                if (const auto* body = c->Get<Platform::RigidBody>()) sum += body->velocity();
        return sum / static_cast<float>(components.size());
    }

private:
    template <class P>
    static const Platform::Component* Present(const P& entry) {
        const Platform::Component* c = nullptr;
        if constexpr (std::is_pointer_v<P>)
            c = entry;
        else
            c = entry.Get();
        return Platform::IsAlive(c) ? c : nullptr;
    }
};

}  // namespace Rampart
