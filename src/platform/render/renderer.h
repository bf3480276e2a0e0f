#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace Platform {

// Base of everything that draws (mesh and trail renderers). It is drawn while enabled on an
// active object. Material slots hold shared materials (assets, or materials owned elsewhere);
// asking for `material()` or `materials()` gives this renderer its own copies on first access
// and from then on the slots hold those copies, so a change through them touches this renderer
// only. Copies live as long as the renderer, or until no slot holds them any more.
class Renderer : public Component {
public:
    ~Renderer() override;

    // First slot, or null.
    Material* sharedMaterial() const;
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterial(Material* material);
    void SetSharedMaterials(std::span<Material* const> materials);
    // The same as setting the shared material: the given material is used as it is.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    void SetMaterials(std::span<Material* const> materials) { SetSharedMaterials(materials); }

    // This renderer's own copy of the first slot's material, made on first access; a renderer
    // without materials gets a fresh default material.
    Material* material();
    // Own copies of every slot (made where a slot still holds a shared material).
    std::vector<Material*> materials();
    // The slots as references (content and the inspector).
    std::vector<Ref<Material>> sharedMaterialRefs() const { return m_slots; }
    // The same without a copy (the window reads it every frame).
    std::span<const Ref<Material>> materialSlots() const { return m_slots; }
    void SetSharedMaterialRefs(std::vector<Ref<Material>> materials);
    int materialCount() const { return static_cast<int>(m_slots.size()); }
    // True when the slot holds a copy this renderer made.
    bool HasInstance(int slot) const;

    // World-space box around what it draws.
    virtual Bounds bounds() const;

    // Its copies end with it.
    void OnDestroy() override;

    // Moves on every change of the material slots.
    uint64_t materialsVersion() const { return m_version; }

private:
    Material* Instance(std::size_t slot);
    void ReleaseUnused();

    std::vector<Ref<Material>> m_slots;
    std::vector<std::unique_ptr<Material>> m_instances;
    uint64_t m_version = 1;
};

}  // namespace Platform
