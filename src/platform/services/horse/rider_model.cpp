#include "platform/services/horse/rider_model.h"

#include "platform/scene/transform.h"
#include "platform/services/horse/mesh_parts.h"

namespace Platform {

using MeshParts::Add;
using MeshParts::Pivot;

void RiderModel::Build() {
    Transform* self = transform();
    MeshParts::RemoveChild(self, "Rider Mesh");
    m_shirt = MeshParts::Colour("Rider Shirt", shirtColor);
    m_trousers = MeshParts::Colour("Rider Trousers", trouserColor);
    m_skin = MeshParts::Colour("Rider Skin", skinColor);
    m_helmet = MeshParts::Colour("Rider Helmet", helmetColor);
    m_boots = MeshParts::Colour("Rider Boots", bootColor);
    m_weapon = MeshParts::Colour("Rider Weapon", weaponColor);
    const auto cube = PrimitiveType::Cube;

    Transform* root = Pivot(self, "Rider Mesh", Vector3(0.0f));
    Transform* torso = Pivot(root, "Torso Pivot", {0.0f, 0.05f, 0.0f}, {8.0f, 0.0f, 0.0f});
    m_torso = torso;
    Add(torso, "Torso", cube, {0.0f, 0.32f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.42f, 0.56f, 0.26f}, m_shirt.get());
    Add(torso, "Head", PrimitiveType::Sphere, {0.0f, 0.78f, 0.02f}, {0.0f, 0.0f, 0.0f}, {0.26f, 0.28f, 0.26f},
        m_skin.get());
    Add(torso, "Helmet", PrimitiveType::Sphere, {0.0f, 0.86f, -0.01f}, {0.0f, 0.0f, 0.0f},
        {0.29f, 0.2f, 0.31f}, m_helmet.get());
    // The rein hand reaches forward.
    Add(torso, "Arm L", cube, {-0.27f, 0.36f, 0.14f}, {-50.0f, 0.0f, 0.0f}, {0.11f, 0.48f, 0.11f},
        m_shirt.get());
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.22f * static_cast<float>(side);
        const char* thigh = side < 0 ? "Thigh L" : "Thigh R";
        const char* shin = side < 0 ? "Shin L" : "Shin R";
        const char* boot = side < 0 ? "Boot L" : "Boot R";
        Add(root, thigh, cube, {x, 0.0f, 0.12f}, {0.0f, 0.0f, 10.0f * static_cast<float>(side)},
            {0.15f, 0.15f, 0.42f}, m_trousers.get());
        Add(root, shin, cube, {1.3f * x, -0.3f, 0.28f}, {-10.0f, 0.0f, 0.0f}, {0.12f, 0.48f, 0.13f},
            m_trousers.get());
        Add(root, boot, cube, {1.3f * x, -0.56f, 0.33f}, {0.0f, 0.0f, 0.0f}, {0.13f, 0.1f, 0.24f},
            m_boots.get());
    }

    Transform* arm = rightArm.Get();
    if (!arm) arm = Pivot(torso, "Right Arm", {0.27f, 0.58f, 0.0f});
    MeshParts::RemoveChild(arm, "Arm Mesh");
    m_arm = arm;
    Add(arm, "Arm Mesh", cube, {0.0f, -0.24f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.11f, 0.5f, 0.11f}, m_shirt.get());
    Transform* w = weapon.Get();
    if (!w) w = Pivot(arm, "Weapon", {0.0f, -0.48f, 0.05f});
    MeshParts::RemoveChild(w, "Weapon Mesh");
    Add(w, "Weapon Mesh", cube, {0.0f, 0.0f, 0.42f}, {0.0f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.95f},
        m_weapon.get());
}

}  // namespace Platform
