/*
 * Keeps a material's shader properties in four lists, one per value type, and finds an entry by
 * walking its list for a shader property id. The overloads that take a name turn it into an id
 * first and then use the same lookup. Setters overwrite the entry or append one, then raise
 * m_version; getters fall back to a default when nothing is found and add no entry.
 */
#include "platform/render/material.h"

#include "platform/render/shader.h"

namespace Platform {

namespace {

template <class L>
auto* FindEntry(L& list, int id) {
    for (auto& e : list) {
        // Id 0 marks a name not resolved yet. Touch() in the header zeroes the ids whenever a list
        // is handed out for editing, so renamed entries are looked up afresh here. The field is
        // mutable, which lets const getters fill it in.
        if (e.id == 0) e.id = Shader::PropertyToID(e.name);
        // The first match wins: if a list holds one name twice, the later entry is neither read
        // nor written.
        if (e.id == id) return &e;
    }
    // The cast gives both returns the same pointer type, const for a const list. `list[0]` is not
    // evaluated, so an empty list is fine.
    return static_cast<decltype(&list[0])>(nullptr);
}

template <class L, class V>
void SetEntry(L& list, int id, const V& value) {
    if (auto* e = FindEntry(list, id)) {
        e->value = value;
        return;
    }
    auto& added = list.emplace_back();
    added.name = Shader::PropertyName(id);
    added.value = value;
    added.id = id;
}

int ColorId() {
    static const int id = Shader::PropertyToID(Material::k_ColorProperty);
    return id;
}

}  // namespace

Material::Material(std::string name_, std::string shader_)
    : name(std::move(name_)), shader(std::move(shader_)) {}

// m_version is left out, so a copy starts at 1 whatever the source had reached.
Material::Material(const Material& source)
    : Asset(),
      name(source.name),
      shader(source.shader),
      renderQueue(source.renderQueue),
      m_floats(source.m_floats),
      m_vectors(source.m_vectors),
      m_colors(source.m_colors),
      m_textures(source.m_textures) {}

void Material::CopyPropertiesFrom(const Material& source) {
    if (&source == this) return;
    shader = source.shader;
    renderQueue = source.renderQueue;
    m_floats = source.m_floats;
    m_vectors = source.m_vectors;
    m_colors = source.m_colors;
    m_textures = source.m_textures;
    // Raised rather than copied from the source, so this material's number still moves forward.
    ++m_version;
}

Color Material::color() const {
    return GetColor(ColorId());
}
void Material::SetColor(const Color& c) {
    SetColor(ColorId(), c);
}
Ref<Texture> Material::mainTexture() const {
    return GetTexture(k_MainTextureProperty);
}
void Material::SetMainTexture(Texture* t) {
    SetTexture(k_MainTextureProperty, t);
}

void Material::SetFloat(std::string_view p, float v) {
    SetFloat(Shader::PropertyToID(p), v);
}
void Material::SetVector(std::string_view p, const Vector4& v) {
    SetVector(Shader::PropertyToID(p), v);
}
void Material::SetColor(std::string_view p, const Color& v) {
    SetColor(Shader::PropertyToID(p), v);
}

void Material::SetTexture(std::string_view p, Texture* t) {
    SetEntry(m_textures, Shader::PropertyToID(p), Ref<Texture>(t));
    ++m_version;
}

void Material::SetFloat(int id, float v) {
    SetEntry(m_floats, id, v);
    ++m_version;
}

void Material::SetVector(int id, const Vector4& v) {
    SetEntry(m_vectors, id, v);
    ++m_version;
}

void Material::SetColor(int id, const Color& v) {
    SetEntry(m_colors, id, v);
    ++m_version;
}

float Material::GetFloat(std::string_view p) const {
    return GetFloat(Shader::PropertyToID(p));
}
Vector4 Material::GetVector(std::string_view p) const {
    return GetVector(Shader::PropertyToID(p));
}
Color Material::GetColor(std::string_view p) const {
    return GetColor(Shader::PropertyToID(p));
}

Ref<Texture> Material::GetTexture(std::string_view p) const {
    const auto* e = FindEntry(m_textures, Shader::PropertyToID(p));
    return e ? e->value : Ref<Texture>();
}

float Material::GetFloat(int id) const {
    const auto* e = FindEntry(m_floats, id);
    return e ? e->value : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    const auto* e = FindEntry(m_vectors, id);
    return e ? e->value : Vector4(0.0f);
}

Color Material::GetColor(int id) const {
    const auto* e = FindEntry(m_colors, id);
    if (e) return e->value;
    // Only `_Color` defaults to white; any other unset colour reads as clear.
    return id == ColorId() ? Color::White() : Color::Clear();
}

bool Material::HasProperty(std::string_view p) const {
    const int id = Shader::PropertyToID(p);
    // True if any of the four lists has the name, whereas a getter searches only the list of its
    // own type.
    return FindEntry(m_floats, id) || FindEntry(m_vectors, id) || FindEntry(m_colors, id) ||
           FindEntry(m_textures, id);
}

}  // namespace Platform
