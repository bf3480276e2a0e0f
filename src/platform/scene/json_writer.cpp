/*
 * Turns registered values into JSON text, built up in one string. WriteJson adds the outer braces
 * and calls WriteFields, which visits the type's fields and passes each value to WriteValue; that
 * switches on the field's kind and recurses for list elements and, through WriteFields, for nested
 * records. JsonWriter keeps a stack of flags that decides where commas go, but it does not check
 * nesting: callers must pair each Begin with its End and follow each Key with one value. The
 * Append helpers only format text and know nothing of that state.
 */
#include "platform/scene/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/scene/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/curve.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // The lead byte gives the length and the first payload bits, and each following byte adds six
    // more. For E2 82 AC, n is 3 and cp goes 0x2, 0x82, 0x20AC.
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        // 80..BF only continue a sequence and F8..FF never occur in UTF-8, so neither can start
        // one.
        return 0;
    }
    // Must come before the loop, which reads up to s[i + n - 1].
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects code points spelled with more bytes than needed (C0 80 would decode to 0),
    // surrogates, and values past the end of Unicode; UTF-8 forbids all three even when the bit
    // patterns fit.
    const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = Utf8Length(s, i);
            if (n == 0) {
                // Only the one bad byte is consumed, so whatever follows is examined afresh: E2
                // followed by "A" gives the replacement character and then the "A" intact.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            // Skips the shared ++i below, since both branches have already advanced i.
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

// Returns true when it has written the value, so that callers stop there; to_chars would spell
// these without quotes, which is not JSON.
bool AppendNonFinite(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return true;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return true;
    }
    return false;
}

// Reading through the type of the exact width extends the sign: a single byte 0xFF gives -1 here
// and 255 in LoadUnsigned. Sizes other than 1, 2 and 4 are read as eight bytes.
int64_t LoadSigned(const void* p, std::size_t bytes) {
    switch (bytes) {
        case 1:
            return *static_cast<const int8_t*>(p);
        case 2:
            return *static_cast<const int16_t*>(p);
        case 4:
            return *static_cast<const int32_t*>(p);
        default:
            return *static_cast<const int64_t*>(p);
    }
}

uint64_t LoadUnsigned(const void* p, std::size_t bytes) {
    switch (bytes) {
        case 1:
            return *static_cast<const uint8_t*>(p);
        case 2:
            return *static_cast<const uint16_t*>(p);
        case 4:
            return *static_cast<const uint32_t*>(p);
        default:
            return *static_cast<const uint64_t*>(p);
    }
}

void WriteFloats(JsonWriter& w, const float* v, int n) {
    w.BeginArray();
    for (int i = 0; i < n; ++i)
        w.Float(v[i]);
    w.EndArray();
}

// The members that name a target, in the reference forms the reader takes: an asset by id, a
// template's root (or one of its components) by template id, anything else by its path.
void WriteTarget(JsonWriter& w, const Object* target) {
    if (const auto* asset = dynamic_cast<const Asset*>(target)) {
        w.Key("asset");
        w.String(asset->assetId());
        return;
    }
    const auto* component = dynamic_cast<const Component*>(target);
    const SceneObject* object =
        component ? component->sceneObject() : dynamic_cast<const SceneObject*>(target);
    // Reached with a null target too, as dynamic_cast of null gives null. No member is written
    // then, so an event call without a target holds only its method and arguments.
    if (!object) return;
    const std::string* templateId = nullptr;
    // Only an inert object without a parent is looked up as a template root; when there is no
    // world, no library or no id, the path form is used.
    if (object->isInert() && !object->parent())
        if (World* world = World::CurrentOrNull())
            if (const auto* templates = world->FindSystem<TemplateLibrary>())
                templateId = templates->IdOf(object);
    w.Key(templateId ? "template" : "object");
    w.String(templateId ? *templateId : object->Path());
    if (component) {
        w.Key("component");
        w.String(component->TypeName());
    }
}

// A null target must become a JSON null here, since WriteTarget would leave an empty object.
void WriteReference(JsonWriter& w, const Object* target) {
    if (!target) {
        w.Null();
        return;
    }
    w.BeginObject();
    WriteTarget(w, target);
    w.EndObject();
}

void WriteArgument(JsonWriter& w, const MethodArgument& a) {
    switch (a.kind) {
        case ArgKind::Bool:
            w.Bool(a.boolValue);
            break;
        case ArgKind::Int:
            w.Int(a.intValue);
            break;
        case ArgKind::Float:
            w.Double(a.floatValue);
            break;
        case ArgKind::String:
            w.String(a.stringValue);
            break;
        case ArgKind::None:
            break;
    }
}

void WriteEvent(JsonWriter& w, const ConfiguredEventBase& event) {
    w.BeginArray();
    for (const PersistentCall& call : event.persistentCalls()) {
        const Object* target = call.target.Get();
        w.BeginObject();
        WriteTarget(w, target);
        w.Key("method");
        w.String(call.method ? call.method->name : std::string());
        // A dynamic call, or one whose argument kind is None, has no "args" member at all;
        // otherwise the array holds exactly one element.
        if (!call.dynamic && call.argument.kind != ArgKind::None) {
            w.Key("args");
            w.BeginArray();
            WriteArgument(w, call.argument);
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace

void AppendFloat(std::string& out, float v) {
    if (AppendNonFinite(out, v)) return;
    // Negative zero compares equal to 0.0f, so the sign bit has to be tested as well.
    if (v == 0.0f && std::signbit(v)) {
        out += "-0.0";  // "-0" would read back as the integer 0
        return;
    }
    char buf[64];
    // Formatting as float keeps the text short: 0.1f gives 0.1, where its double value would need
    // 0.10000000149011612. The buffer exceeds the longest shortest form, so r.ec is not examined.
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    // JSON readers parse numbers as doubles; for a few values the shortest float text then rounds
    // to a neighbour. Those are written with the double's digits, which read back exactly.
    double back = 0.0;
    std::from_chars(buf, r.ptr, back);
    // Widening a float to double is exact, so the longer digits parse to that very double and
    // narrow back to v.
    if (static_cast<float>(back) != v) r = std::to_chars(buf, buf + sizeof(buf), static_cast<double>(v));
    out.append(buf, r.ptr);
}

// Needs no trial parse like the one in AppendFloat, because readers parse to the same type that is
// formatted here.
void AppendDouble(std::string& out, double v) {
    if (AppendNonFinite(out, v)) return;
    if (v == 0.0 && std::signbit(v)) {
        out += "-0.0";
        return;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, r.ptr);
}

// Runs before every key and value. In {"a":1,"b":2} key a finds its flag false and sets it, 1 only
// clears m_afterKey, and key b finds the flag true and writes the comma. At the top level the
// stack is empty and nothing is separated.
void JsonWriter::Separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasItems.empty()) {
        if (m_hasItems.back()) m_out += ',';
        m_hasItems.back() = true;
    }
}

// Separate must run before the push, so that the comma and the flag belong to the enclosing
// container and not to the new one.
void JsonWriter::BeginObject() {
    Separate();
    m_out += '{';
    m_hasItems.push_back(false);
}

void JsonWriter::EndObject() {
    m_out += '}';
    // The parent's flag was already set when this object began, so popping is enough for the next
    // sibling to get its comma. The test avoids popping an empty vector, which is undefined.
    if (!m_hasItems.empty()) m_hasItems.pop_back();
}

void JsonWriter::BeginArray() {
    Separate();
    m_out += '[';
    m_hasItems.push_back(false);
}

void JsonWriter::EndArray() {
    m_out += ']';
    if (!m_hasItems.empty()) m_hasItems.pop_back();
}

void JsonWriter::Key(std::string_view key) {
    Separate();
    AppendEscaped(m_out, key);
    m_out += ':';
    // Set after Separate, which would otherwise consume the flag and leave out the comma before
    // this key.
    m_afterKey = true;
}

void JsonWriter::Null() {
    Separate();
    m_out += "null";
}

void JsonWriter::Bool(bool v) {
    Separate();
    m_out += v ? "true" : "false";
}

void JsonWriter::Int(int64_t v) {
    Separate();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    m_out.append(buf, r.ptr);
}

void JsonWriter::UInt(uint64_t v) {
    Separate();
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    m_out.append(buf, r.ptr);
}

void JsonWriter::Float(float v) {
    Separate();
    AppendFloat(m_out, v);
}

void JsonWriter::Double(double v) {
    Separate();
    AppendDouble(m_out, v);
}

void JsonWriter::String(std::string_view v) {
    Separate();
    AppendEscaped(m_out, v);
}

// The kind alone decides how the untyped pointer is cast, so value must really point to what type
// describes; nothing here can check it.
void WriteValue(JsonWriter& w, const ValueType& type, const void* value) {
    switch (type.kind) {
        case FieldKind::Bool:
            w.Bool(*static_cast<const bool*>(value));
            break;
        case FieldKind::Int:
            if (type.intSigned)
                w.Int(LoadSigned(value, type.intBytes));
            else
                w.UInt(LoadUnsigned(value, type.intBytes));
            break;
        case FieldKind::Float:
            w.Float(*static_cast<const float*>(value));
            break;
        case FieldKind::Double:
            w.Double(*static_cast<const double*>(value));
            break;
        case FieldKind::String:
            w.String(*static_cast<const std::string*>(value));
            break;
        case FieldKind::Enum: {
            // A value without a registered name is written as its number, so it is still kept in
            // the output.
            const int64_t v = type.enumInfo->load(value);
            if (const std::string* name = type.enumInfo->NameOf(v))
                w.String(*name);
            else
                w.Int(v);
            break;
        }
        case FieldKind::Vec2:
            // Passes the address of x as an array, which relies on the components lying next to
            // each other in memory, in order.
            WriteFloats(w, &static_cast<const Vector2*>(value)->x, 2);
            break;
        case FieldKind::Vec3:
            WriteFloats(w, &static_cast<const Vector3*>(value)->x, 3);
            break;
        case FieldKind::Vec4:
            WriteFloats(w, &static_cast<const Vector4*>(value)->x, 4);
            break;
        case FieldKind::Quat: {
            const auto& q = *static_cast<const Quaternion*>(value);
            // Copied by name, so the order in the text does not depend on how the struct lays out
            // its members.
            const float xyzw[4] = {q.x, q.y, q.z, q.w};
            WriteFloats(w, xyzw, 4);
            break;
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(value);
            const float rgba[4] = {c.r, c.g, c.b, c.a};
            WriteFloats(w, rgba, 4);
            break;
        }
        case FieldKind::Curve:
            w.BeginArray();
            for (const Keyframe& k : static_cast<const Curve*>(value)->keys()) {
                w.BeginObject();
                w.Key("time");
                w.Float(k.time);
                w.Key("value");
                w.Float(k.value);
                w.Key("inTangent");
                w.Float(k.inTangent);
                w.Key("outTangent");
                w.Float(k.outTangent);
                w.EndObject();
            }
            w.EndArray();
            break;
        case FieldKind::LayerMask:
            w.UInt(static_cast<const LayerMask*>(value)->value);
            break;
        case FieldKind::Ref:
            // The stored reference is resolved at the time of writing; if that yields null, the
            // field is written as null.
            WriteReference(w, ObjectTable::Resolve(type.refGet(value)));
            break;
        case FieldKind::List:
        case FieldKind::Array: {
            w.BeginArray();
            const std::size_t n = type.count(value);
            for (std::size_t i = 0; i < n; ++i)
                WriteValue(w, *type.element, type.At(value, i));
            w.EndArray();
            break;
        }
        case FieldKind::Record:
            w.BeginObject();
            WriteFields(w, *type.record, value);
            w.EndObject();
            break;
        case FieldKind::Event:
            // The accessor takes a mutable pointer, hence the cast; WriteEvent itself only reads
            // through a const reference.
            WriteEvent(w, *type.event(const_cast<void*>(value)));
            break;
    }
}

void WriteFields(JsonWriter& w, const TypeInfo& type, const void* object) {
    type.ForEachField(object, [&](const FieldInfo& field, const void* owner) {
        w.Key(field.name);
        // The value is written inside the callback, so its pointer is not kept beyond the read.
        field.read(owner, [&](const void* value) { WriteValue(w, *field.type, value); });
    });
}

std::string WriteJson(const TypeInfo& type, const void* object) {
    JsonWriter w;
    w.BeginObject();
    WriteFields(w, type, object);
    w.EndObject();
    return w.Take();
}

}  // namespace Platform
