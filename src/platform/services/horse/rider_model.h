#pragma once

#include <memory>
#include <string_view>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class AnimationClip;
class Transform;

// A low-poly rider sitting astride, the glTF model "models/rider" built under a child "Rider Mesh"
// when the object is created: legs, torso with the head (and helmet), the rein arm, the weapon
// arm holding the weapon. The origin is the seat. The right arm and the weapon go under their own
// pivots when these are set (so a weapon's components ride along with the swing), else they stay
// the model's nodes. Materials are coloured by the fields, as the horse's.
class RiderModel : public Component {
public:
    Color shirtColor{0.25f, 0.44f, 0.71f, 1.0f};
    Color trouserColor{0.91f, 0.86f, 0.75f, 1.0f};
    Color skinColor{0.88f, 0.71f, 0.55f, 1.0f};
    Color helmetColor{0.18f, 0.23f, 0.35f, 1.0f};
    Color bootColor{0.3f, 0.2f, 0.13f, 1.0f};
    Color weaponColor{0.85f, 0.7f, 0.35f, 1.0f};
    Ref<Transform> rightArm;
    Ref<Transform> weapon;
    static constexpr const char* k_Model = "rider";

    // The shoulder pivot that a strike swings.
    Transform* arm() const { return m_arm.Get(); }
    Transform* torso() const { return m_torso.Get(); }
    Transform* root() const { return m_root.Get(); }
    // The model's clip of that name ("idle", "ride", "strike"), or null.
    AnimationClip* Clip(std::string_view name) const;
    void Build();

    void OnCreate() override { Build(); }

private:
    Ref<Transform> m_arm, m_torso, m_root;
    std::unique_ptr<Material> m_shirt, m_trousers, m_skin, m_helmet, m_boots, m_weapon;
};

}  // namespace Platform
