/*
 * Manages a renderer's material slots and the private copies made from them. Slots merely refer to
 * materials, while m_instances owns the copies, which Instance puts into a slot on request. The
 * setters change the slots first, then call ReleaseUnused to free copies that no slot refers to,
 * then move the version on. A pointer from material() is therefore good until its copy has left
 * the last slot.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace Platform {

Renderer::~Renderer() = default;

void Renderer::OnDestroy() {
    // Slots go first, so that none still refers to a copy when the copies are freed.
    m_slots.clear();
    m_instances.clear();
}

Material* Renderer::sharedMaterial() const {
    return m_slots.empty() ? nullptr : m_slots[0].Get();
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(m_slots.size());
    for (const auto& s : m_slots)
        out.push_back(s.Get());
    return out;
}

void Renderer::SetSharedMaterial(Material* material) {
    if (m_slots.empty())
        m_slots.emplace_back(material);
    else
        m_slots[0] = Ref<Material>(material);
    ReleaseUnused();
    ++m_version;
}

void Renderer::SetSharedMaterials(std::span<Material* const> materials) {
    m_slots.assign(materials.begin(), materials.end());
    ReleaseUnused();
    ++m_version;
}

void Renderer::SetSharedMaterialRefs(std::vector<Ref<Material>> materials) {
    m_slots = std::move(materials);
    ReleaseUnused();
    ++m_version;
}

bool Renderer::HasInstance(int slot) const {
    if (slot < 0 || slot >= materialCount()) return false;
    const Material* m = m_slots[static_cast<std::size_t>(slot)].Get();
    return m &&
           std::any_of(m_instances.begin(), m_instances.end(), [&](const auto& p) { return p.get() == m; });
}

Material* Renderer::Instance(std::size_t slot) {
    // A second request returns the same copy. Slots sharing one material A are still split:
    // materials() turns A, A into two separate copies.
    if (HasInstance(static_cast<int>(slot))) return m_slots[slot].Get();
    const Material* shared = m_slots[slot].Get();
    auto copy = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>("Default");
    copy->name += " (Instance)";
    Material* raw = copy.get();
    m_instances.push_back(std::move(copy));
    m_slots[slot] = Ref<Material>(raw);
    ++m_version;
    return raw;
}

Material* Renderer::material() {
    // An empty slot is enough: Instance finds null in it and makes a material named "Default
    // (Instance)".
    if (m_slots.empty()) m_slots.emplace_back();
    return Instance(0);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        out.push_back(Instance(i));
    return out;
}

void Renderer::ReleaseUnused() {
    // Compares by address, so a copy moved to another slot survives.
    std::erase_if(m_instances, [&](const std::unique_ptr<Material>& inst) {
        return std::none_of(m_slots.begin(), m_slots.end(),
                            [&](const Ref<Material>& s) { return s.Get() == inst.get(); });
    });
}

Bounds Renderer::bounds() const {
    // The base knows no geometry and gives a box of zero size at the object's position, or at the
    // origin without a transform.
    const Transform* t = transform();
    return Bounds(t ? t->position() : Vector3(0.0f), Vector3(0.0f));
}

}  // namespace Platform
