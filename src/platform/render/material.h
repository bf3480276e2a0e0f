#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/asset.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {

// Named values a shader reads. Property names are shader property names ("_Color",
// "_EmissionColor", "_OffSetV"); the id forms avoid the name lookup on hot paths.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    mutable int id = 0;  // shader property id, found on first use
};
struct MaterialVector {
    std::string name;
    Vector4 value{0.0f};
    mutable int id = 0;  // shader property id, found on first use
};
struct MaterialColor {
    std::string name;
    Color value;
    mutable int id = 0;  // shader property id, found on first use
};
struct MaterialTexture {
    std::string name;
    Ref<Texture> value;
    mutable int id = 0;  // shader property id, found on first use
};

// How a surface is drawn: a shader by name and its properties. Copying makes an independent
// material with the same shader and values (a new identity); renderers make such copies when
// their per-renderer material is first asked for.
class Material : public Asset {
public:
    static constexpr const char* k_ColorProperty = "_Color";
    static constexpr const char* k_MainTextureProperty = "_MainTex";

    std::string name;
    std::string shader = "Standard";
    int renderQueue = 2000;

    Material() = default;
    explicit Material(std::string name_, std::string shader_ = "Standard");
    // A copy with the same name, shader and properties but its own identity.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;
    // Takes the shader and every property from another material (not the name).
    void CopyPropertiesFrom(const Material& source);

    std::string DisplayName() const override { return name.empty() ? assetId() : name; }

    // The main colour ("_Color"), white until set.
    Color color() const;
    void SetColor(const Color& c);
    Ref<Texture> mainTexture() const;
    void SetMainTexture(Texture* t);

    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, const Vector4& value);
    void SetColor(std::string_view property, const Color& value);
    void SetTexture(std::string_view property, Texture* texture);
    void SetFloat(int propertyId, float value);
    void SetVector(int propertyId, const Vector4& value);
    void SetColor(int propertyId, const Color& value);

    // Unset properties read as 0, the zero vector, clear black (white for "_Color") and none.
    float GetFloat(std::string_view property) const;
    Vector4 GetVector(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    Ref<Texture> GetTexture(std::string_view property) const;
    float GetFloat(int propertyId) const;
    Vector4 GetVector(int propertyId) const;
    Color GetColor(int propertyId) const;
    bool HasProperty(std::string_view property) const;

    const std::vector<MaterialFloat>& floats() const { return m_floats; }
    const std::vector<MaterialVector>& vectors() const { return m_vectors; }
    const std::vector<MaterialColor>& colors() const { return m_colors; }
    const std::vector<MaterialTexture>& textures() const { return m_textures; }
    // The lists themselves, for content loading and the inspector; edits count as changes.
    std::vector<MaterialFloat>& editableFloats() { return Touch(m_floats); }
    std::vector<MaterialVector>& editableVectors() { return Touch(m_vectors); }
    std::vector<MaterialColor>& editableColors() { return Touch(m_colors); }
    std::vector<MaterialTexture>& editableTextures() { return Touch(m_textures); }

    void SetFloats(std::vector<MaterialFloat> list) { editableFloats() = std::move(list); }
    void SetVectors(std::vector<MaterialVector> list) { editableVectors() = std::move(list); }
    void SetColors(std::vector<MaterialColor> list) { editableColors() = std::move(list); }
    void SetTextures(std::vector<MaterialTexture> list) { editableTextures() = std::move(list); }

    // Moves on every change, so the window re-uploads only changed materials.
    uint64_t version() const { return m_version; }

private:
    template <class L>
    L& Touch(L& list) {
        ++m_version;
        for (auto& e : list)
            e.id = 0;
        return list;
    }

    std::vector<MaterialFloat> m_floats;
    std::vector<MaterialVector> m_vectors;
    std::vector<MaterialColor> m_colors;
    std::vector<MaterialTexture> m_textures;
    uint64_t m_version = 1;
};

}  // namespace Platform
