#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/errors.h"
#include "platform/scene/type_info.h"
#include "platform/scene/type_registry.h"

namespace Platform {

// Compact JSON text, written as it goes: no spaces, no line breaks. Floats are written in the
// shortest form that reads back to the same float; non-finite numbers, which JSON lacks, are the
// strings "Infinity", "-Infinity" and "NaN". Strings are escaped; bytes that are not UTF-8 become
// U+FFFD.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);

    const std::string& str() const { return m_out; }
    std::string Take() { return std::move(m_out); }

private:
    void Separate();

    std::string m_out;
    std::vector<bool> m_hasItems;
    bool m_afterKey = false;
};

// Appends the shortest text of v that reads back (through a double, as JSON readers do) to v.
void AppendFloat(std::string& out, float v);
void AppendDouble(std::string& out, double v);

// The members of a registered object (record, component or asset) in declaration order, base
// fields first, without the enclosing braces.
void WriteFields(JsonWriter& w, const TypeInfo& type, const void* object);
void WriteValue(JsonWriter& w, const ValueType& type, const void* value);
// One JSON object of the object's fields.
std::string WriteJson(const TypeInfo& type, const void* object);

// A registered record as compact JSON (the save files' form).
template <class T>
std::string ToJson(const T& record) {
    const TypeInfo* type = TypeRegistry::Find<T>();
    if (!type)
        throw InvalidOperationError("The type " + std::string(typeid(T).name()) + " is not registered");
    return WriteJson(*type, &record);
}

}  // namespace Platform
