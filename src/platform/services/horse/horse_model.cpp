#include "platform/services/horse/horse_model.h"

#include "platform/scene/transform.h"
#include "platform/services/horse/mesh_parts.h"

namespace Platform {

using MeshParts::Add;
using MeshParts::Pivot;

void HorseModel::Build() {
    Transform* self = transform();
    MeshParts::RemoveChild(self, "Horse Mesh");
    m_coat = MeshParts::Colour("Horse Coat", coatColor);
    m_mane = MeshParts::Colour("Horse Mane", maneColor);
    m_muzzle = MeshParts::Colour("Horse Muzzle", muzzleColor);
    m_hoof = MeshParts::Colour("Horse Hoof", hoofColor);
    m_saddle = MeshParts::Colour("Horse Saddle", saddleColor);
    Material* coat = m_coat.get();
    const auto cube = PrimitiveType::Cube;

    Transform* root = Pivot(self, "Horse Mesh", Vector3(0.0f));
    m_root = root;
    // Barrel, chest and rump.
    Add(root, "Barrel", PrimitiveType::Capsule, {0.0f, 1.38f, 0.0f}, {90.0f, 0.0f, 0.0f},
        {0.7f, 0.95f, 0.78f}, coat);
    Add(root, "Chest", cube, {0.0f, 1.42f, 0.72f}, {-12.0f, 0.0f, 0.0f}, {0.62f, 0.7f, 0.45f}, coat);
    Add(root, "Rump", cube, {0.0f, 1.45f, -0.72f}, {10.0f, 0.0f, 0.0f}, {0.64f, 0.66f, 0.5f}, coat);
    Add(root, "Saddle", cube, {0.0f, 1.76f, -0.05f}, {0.0f, 0.0f, 0.0f}, {0.72f, 0.1f, 0.6f}, m_saddle.get());

    // Neck, head, mane and ears.
    Transform* neck = Pivot(root, "Neck Pivot", {0.0f, 1.55f, 0.78f}, {k_NeckPitch, 0.0f, 0.0f});
    m_neck = neck;
    Add(neck, "Neck", cube, {0.0f, 0.45f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.3f, 0.95f, 0.42f}, coat);
    Add(neck, "Mane", cube, {0.0f, 0.5f, -0.22f}, {0.0f, 0.0f, 0.0f}, {0.09f, 0.95f, 0.1f}, m_mane.get());
    Transform* head = Pivot(neck, "Head Pivot", {0.0f, 0.9f, 0.02f}, {k_HeadPitch, 0.0f, 0.0f});
    m_head = head;
    Add(head, "Head", cube, {0.0f, 0.24f, -0.02f}, {0.0f, 0.0f, 0.0f}, {0.27f, 0.58f, 0.32f}, coat);
    Add(head, "Muzzle", cube, {0.0f, 0.55f, 0.02f}, {0.0f, 0.0f, 0.0f}, {0.23f, 0.16f, 0.27f},
        m_muzzle.get());
    Add(head, "Forelock", cube, {0.0f, 0.0f, -0.17f}, {0.0f, 0.0f, 0.0f}, {0.1f, 0.14f, 0.06f}, m_mane.get());
    Add(head, "Ear L", cube, {-0.08f, -0.04f, -0.22f}, {-15.0f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.16f}, coat);
    Add(head, "Ear R", cube, {0.08f, -0.04f, -0.22f}, {-15.0f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.16f}, coat);

    // Legs: hip (or shoulder) pivot, upper leg, knee pivot, lower leg, hoof.
    const Vector3 hips[4] = {{-0.2f, k_HipHeight, 0.72f},
                             {0.2f, k_HipHeight, 0.72f},
                             {-0.2f, k_HipHeight, -0.72f},
                             {0.2f, k_HipHeight, -0.72f}};
    const char* names[4] = {"Leg FL", "Leg FR", "Leg HL", "Leg HR"};
    for (int i = 0; i < 4; ++i) {
        Transform* hip = Pivot(root, names[i], hips[i]);
        m_hips[static_cast<std::size_t>(i)] = hip;
        const bool hind = i >= 2;
        Add(hip, "Upper", cube, {0.0f, -0.29f, 0.0f}, {0.0f, 0.0f, 0.0f},
            hind ? Vector3(0.2f, 0.6f, 0.26f) : Vector3(0.17f, 0.6f, 0.22f), coat);
        Transform* knee = Pivot(hip, "Knee", {0.0f, -0.58f, 0.0f});
        m_knees[static_cast<std::size_t>(i)] = knee;
        Add(knee, "Lower", cube, {0.0f, -0.26f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.12f, 0.52f, 0.14f}, coat);
        Add(knee, "Hoof", cube, {0.0f, -0.53f, 0.02f}, {0.0f, 0.0f, 0.0f}, {0.15f, 0.08f, 0.19f},
            m_hoof.get());
    }

    Transform* tail = Pivot(root, "Tail Pivot", {0.0f, 1.55f, -0.98f}, {k_TailPitch, 0.0f, 0.0f});
    m_tail = tail;
    Add(tail, "Tail", cube, {0.0f, -0.36f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.13f, 0.78f, 0.15f}, m_mane.get());
}

}  // namespace Platform
