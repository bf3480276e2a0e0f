#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

// Values every shader can read, kept per world: floats, float arrays, vectors and colours by
// property name. The window uploads them each frame; headless they are only kept.
class ShaderGlobals final : public IWorldSystem {
public:
    explicit ShaderGlobals(World& world);

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetColor(int id, const Color& value);
    // Copies the values; an array of the same length as before reuses its storage.
    void SetFloatArray(int id, std::span<const float> values);

    float GetFloat(int id) const;  // 0 when never set
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    // Null when never set.
    const std::vector<float>* GetFloatArray(int id) const;
    bool Has(int id) const;

    // Moves on every change, so a renderer can skip unchanged uploads.
    uint64_t version() const { return m_version; }

private:
    struct Value {
        int id = 0;
        Vector4 vector{0.0f};  // floats live in x, colours in xyzw
        std::vector<float> array;
    };
    Value& Slot(int id);
    const Value* Find(int id) const;

    std::vector<Value> m_values;
    uint64_t m_version = 0;
};

// Shader property names and the current world's global shader values.
class Shader {
public:
    // The same number for the same name for the whole run; never 0.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalFloatArray(std::string_view name, std::span<const float> values);
    static void SetGlobalFloatArray(int id, std::span<const float> values);
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    // Empty when never set.
    static std::vector<float> GetGlobalFloatArray(std::string_view name);

private:
    static ShaderGlobals& Globals();
};

}  // namespace Platform
