#pragma once

#include <array>
#include <memory>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

class Transform;

// The low-poly horse, built from the built-in shapes under a child "Horse Mesh" when the object
// is created: barrel, long neck, head with muzzle and ears, mane, saddle, four legs jointed at
// the knee, and a tail. The origin is at the hooves, facing +z. The pivots are what the gait
// animator swings.
class HorseModel : public Component {
public:
    enum Leg { FrontLeft, FrontRight, HindLeft, HindRight };

    Color coatColor{0.55f, 0.35f, 0.19f, 1.0f};
    Color maneColor{0.23f, 0.14f, 0.08f, 1.0f};
    Color muzzleColor{0.42f, 0.27f, 0.15f, 1.0f};
    Color hoofColor{0.18f, 0.16f, 0.15f, 1.0f};
    Color saddleColor{0.62f, 0.2f, 0.14f, 1.0f};

    Transform* root() const { return m_root.Get(); }
    Transform* hip(int leg) const { return m_hips[static_cast<std::size_t>(leg)].Get(); }
    Transform* knee(int leg) const { return m_knees[static_cast<std::size_t>(leg)].Get(); }
    Transform* neck() const { return m_neck.Get(); }
    Transform* head() const { return m_head.Get(); }
    Transform* tail() const { return m_tail.Get(); }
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
    Ref<Transform> m_root;
    std::array<Ref<Transform>, 4> m_hips;
    std::array<Ref<Transform>, 4> m_knees;
    Ref<Transform> m_neck, m_head, m_tail;
    std::unique_ptr<Material> m_coat, m_mane, m_muzzle, m_hoof, m_saddle;
};

}  // namespace Platform
