/*
 * Turns shader property names into small numbers and stores global shader values under them. The
 * name table is static and lasts for the whole run, while the values sit in the current world's
 * ShaderGlobals, so an id stays valid when the world changes but its value does not carry over.
 * The calls by name look up the id first and then pass it to ShaderGlobals, where setters go
 * through Slot, which adds a missing entry, and getters through Find, which does not.
 */
#include "platform/render/shader.h"

#include <algorithm>
#include <map>

#include "platform/scene/world.h"

namespace Platform {

namespace {

struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{std::string()};  // id 0 names nothing
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // The next id is the current length of the list: the first name gets 1, the second 2. Both
    // containers must grow together, since PropertyName uses the id as an index.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyNames& n = Names();
    // Zero, negative and unassigned ids give the empty string at index 0. The returned reference
    // holds until a new name is added, which may move the list.
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return n.names[0];
    return n.names[static_cast<std::size_t>(id)];
}

ShaderGlobals::ShaderGlobals(World& /*world*/) {}

ShaderGlobals::Value& ShaderGlobals::Slot(int id) {
    for (Value& v : m_values)
        if (v.id == id) return v;
    // A new entry starts with a zero vector and an empty array. Adding one may move the others, so
    // use the returned reference before the next call.
    m_values.push_back(Value{id, Vector4(0.0f), {}});
    return m_values.back();
}

const ShaderGlobals::Value* ShaderGlobals::Find(int id) const {
    for (const Value& v : m_values)
        if (v.id == id) return &v;
    return nullptr;
}

void ShaderGlobals::SetFloat(int id, float value) {
    // Replaces all four components: after 2.5 is set, GetVector gives (2.5, 0, 0, 0). The entry's
    // array is stored separately and stays as it was.
    Slot(id).vector = Vector4(value, 0.0f, 0.0f, 0.0f);
    ++m_version;
}

void ShaderGlobals::SetVector(int id, const Vector4& value) {
    Slot(id).vector = value;
    ++m_version;
}

void ShaderGlobals::SetColor(int id, const Color& c) {
    Slot(id).vector = Vector4(c.r, c.g, c.b, c.a);
    ++m_version;
}

void ShaderGlobals::SetFloatArray(int id, std::span<const float> values) {
    Value& v = Slot(id);
    v.array.assign(values.begin(), values.end());
    ++m_version;
}

float ShaderGlobals::GetFloat(int id) const {
    const Value* v = Find(id);
    return v ? v->vector.x : 0.0f;
}

Vector4 ShaderGlobals::GetVector(int id) const {
    const Value* v = Find(id);
    return v ? v->vector : Vector4(0.0f);
}

Color ShaderGlobals::GetColor(int id) const {
    const Value* v = Find(id);
    return v ? Color(v->vector.x, v->vector.y, v->vector.z, v->vector.w) : Color::Clear();
}

const std::vector<float>* ShaderGlobals::GetFloatArray(int id) const {
    const Value* v = Find(id);
    // An id set only as a float or vector gives an empty array here, not null.
    return v ? &v->array : nullptr;
}

bool ShaderGlobals::Has(int id) const {
    return Find(id) != nullptr;
}

ShaderGlobals& Shader::Globals() {
    return World::Current().System<ShaderGlobals>();
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().SetFloat(PropertyToID(name), value);
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    Globals().SetVector(PropertyToID(name), value);
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    Globals().SetColor(PropertyToID(name), value);
}
void Shader::SetGlobalFloatArray(std::string_view name, std::span<const float> values) {
    Globals().SetFloatArray(PropertyToID(name), values);
}
void Shader::SetGlobalFloatArray(int id, std::span<const float> values) {
    Globals().SetFloatArray(id, values);
}
float Shader::GetGlobalFloat(std::string_view name) {
    // Reading by name also registers the name if it is new, but adds no value.
    return Globals().GetFloat(PropertyToID(name));
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    return Globals().GetVector(PropertyToID(name));
}
Color Shader::GetGlobalColor(std::string_view name) {
    return Globals().GetColor(PropertyToID(name));
}
std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) {
    const std::vector<float>* a = Globals().GetFloatArray(PropertyToID(name));
    return a ? *a : std::vector<float>{};
}

}  // namespace Platform
