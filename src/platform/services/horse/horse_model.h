#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class AnimationClip;
class Transform;

// The low-poly horse, the glTF model "models/horse" built under a child "Horse Mesh" when the
// object is created: a body (barrel and saddle) carrying a long neck with the head (muzzle, ears,
// mane), four legs jointed at the knee, and a tail, each a node of its own. The origin is at the
// hooves, facing +z. The model's materials are coloured by the fields below (a material of
// another name keeps the model's colour). The model's clips ("models/horse/walk"…) name the nodes
// by path below root(); the gait animator plays them.
class HorseModel : public Component {
public:
    enum Leg { FrontLeft, FrontRight, HindLeft, HindRight };

    Color coatColor{0.55f, 0.35f, 0.19f, 1.0f};
    Color maneColor{0.23f, 0.14f, 0.08f, 1.0f};
    Color muzzleColor{0.42f, 0.27f, 0.15f, 1.0f};
    Color hoofColor{0.18f, 0.16f, 0.15f, 1.0f};
    Color saddleColor{0.62f, 0.2f, 0.14f, 1.0f};

    static constexpr const char* k_Model = "horse";

    Transform* root() const { return m_root.Get(); }
    Transform* body() const { return m_body.Get(); }
    Transform* hip(int leg) const { return m_hips[static_cast<std::size_t>(leg)].Get(); }
    Transform* knee(int leg) const { return m_knees[static_cast<std::size_t>(leg)].Get(); }
    Transform* neck() const { return m_neck.Get(); }
    Transform* head() const { return m_head.Get(); }
    Transform* tail() const { return m_tail.Get(); }
    // The model's clip of that name ("walk", "gallop"…), or null.
    AnimationClip* Clip(std::string_view name) const;
    // The rest placement of the neck, head and tail pivots (the animator swings about them).
    static constexpr float k_NeckPitch = 35.0f;
    static constexpr float k_HeadPitch = 80.0f;
    static constexpr float k_TailPitch = 25.0f;
    static constexpr float k_HipHeight = 1.15f;

    // Builds the parts (again, if they exist).
    void Build();
    bool isBuilt() const { return static_cast<bool>(m_root); }

    void OnCreate() override { Build(); }

private:
    Ref<Transform> m_root, m_body;
    std::array<Ref<Transform>, 4> m_hips;
    std::array<Ref<Transform>, 4> m_knees;
    Ref<Transform> m_neck, m_head, m_tail;
    std::unique_ptr<Material> m_coat, m_mane, m_muzzle, m_hoof, m_saddle;
};

}  // namespace Platform
