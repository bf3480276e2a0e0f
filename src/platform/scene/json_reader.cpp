/*
 * Reads JSON into C++ objects described by type information and gathers what is wrong as
 * ContentErrors that carry the path of the value. ReadFields goes through an object's fields and
 * hands each one present to ReadValue, which picks a reader by kind and comes back to itself for
 * list and array elements and to ReadFields for records. The readers of single values check first
 * and store last, so a bad value leaves the old one in place. References are looked up through the
 * context's resolver. ReadJson starts from text and throws the first error gathered.
 */
#include "platform/scene/json_reader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/scene/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/curve.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"

namespace Platform {

using nlohmann::json;

// Leaves out the parts that are empty. With all of them set it gives, for example: a.json: object
// "Root/Lamp", field "size": expected a number, found null. With only a field it begins: JSON:
// field "size".
std::string ContentError::ToString() const {
    std::string s = file.empty() ? std::string("JSON") : file;
    if (!objectPath.empty()) s += ": object \"" + objectPath + "\"";
    if (!field.empty()) s += (objectPath.empty() ? ": field \"" : ", field \"") + field + "\"";
    return s + ": " + message;
}

// Copies the path as it stands now, so an error must be reported while the scopes of the faulty
// value are still open.
void ReadContext::Error(std::string message) {
    m_errors.push_back({std::string(file), std::string(objectPath), m_path, std::move(message)});
}

// Remembers the path's length before adding to it, so that Pop can cut it back. Pushing "keys",
// index 2 and "time" gives "keys[2].time", with the marks 0, 4 and 7.
void ReadContext::PushField(std::string_view name) {
    m_marks.push_back(m_path.size());
    if (!m_path.empty()) m_path += '.';
    m_path += name;
}

void ReadContext::PushIndex(std::size_t index) {
    m_marks.push_back(m_path.size());
    m_path += '[';
    m_path += std::to_string(index);
    m_path += ']';
}

// Must match one push; without a mark it does nothing.
void ReadContext::Pop() {
    if (m_marks.empty()) return;
    m_path.resize(m_marks.back());
    m_marks.pop_back();
}

namespace {

// Ties each push to a Pop at the end of the block, so the many early returns below can't leave a
// stale path for later errors.
struct FieldScope {
    ReadContext& ctx;
    FieldScope(ReadContext& c, std::string_view name) : ctx(c) { ctx.PushField(name); }
    FieldScope(ReadContext& c, std::size_t index) : ctx(c) { ctx.PushIndex(index); }
    ~FieldScope() { ctx.Pop(); }
};

std::string Found(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "found null";
        case json::value_t::boolean:
            return "found a bool";
        case json::value_t::string:
            // Only the first 40 bytes are quoted, to keep a long text from swamping the message.
            return "found the string \"" + j.get_ref<const std::string&>().substr(0, 40) + "\"";
        case json::value_t::array:
            return "found an array of " + std::to_string(j.size());
        case json::value_t::object:
            return "found an object";
        case json::value_t::number_float:
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "found the number " + j.dump();
        default:
            return "found something else";
    }
}

void Expected(ReadContext& ctx, const std::string& what, const json& j) {
    ctx.Error("expected " + what + ", " + Found(j));
}

// A number of any form, or the strings that stand for the non-finite values.
bool ReadNumber(const json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    return false;
}

// Leaves out untouched on failure, which lets callers pass the final destination directly.
bool ReadFloat(ReadContext& ctx, const json& j, float& out) {
    double d;
    if (!ReadNumber(j, d)) {
        Expected(ctx, "a number", j);
        return false;
    }
    // Catches finite numbers that only become infinite as a float, such as 1e39. An infinity
    // written as the string "Infinity" is not finite to begin with and passes.
    if (std::isfinite(d) && std::isinf(static_cast<float>(d))) {
        ctx.Error("the number " + j.dump() + " is out of range for a float");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Reads exactly n numbers, or reports an error and changes nothing in out, which must have room
// for n floats in a row.
bool ReadFloats(ReadContext& ctx, const json& j, float* out, std::size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) {
        Expected(ctx, std::string("a ") + what + ": an array of " + std::to_string(n) + " numbers", j);
        return false;
    }
    // Collects the numbers first, so a bad third number doesn't leave the first two stored. The
    // size limits n to 4.
    float tmp[4];
    for (std::size_t i = 0; i < n; ++i) {
        FieldScope s(ctx, i);
        if (!ReadFloat(ctx, j[i], tmp[i])) return false;
    }
    std::copy(tmp, tmp + n, out);
    return true;
}

// Writes through a pointer of the field's own width and sign, taking s for signed and u for
// unsigned fields. It doesn't check the range; ReadInt has done so, which is why the narrowing
// casts lose nothing. Any width other than 1, 2 or 4 is stored as 8 bytes.
void StoreInt(void* p, std::size_t bytes, bool isSigned, int64_t s, uint64_t u) {
    switch (bytes) {
        case 1:
            if (isSigned)
                *static_cast<int8_t*>(p) = static_cast<int8_t>(s);
            else
                *static_cast<uint8_t*>(p) = static_cast<uint8_t>(u);
            break;
        case 2:
            if (isSigned)
                *static_cast<int16_t*>(p) = static_cast<int16_t>(s);
            else
                *static_cast<uint16_t*>(p) = static_cast<uint16_t>(u);
            break;
        case 4:
            if (isSigned)
                *static_cast<int32_t*>(p) = static_cast<int32_t>(s);
            else
                *static_cast<uint32_t*>(p) = static_cast<uint32_t>(u);
            break;
        default:
            if (isSigned)
                *static_cast<int64_t*>(p) = s;
            else
                *static_cast<uint64_t*>(p) = u;
    }
}

// An integral JSON number as a signed or unsigned 64-bit value.
bool IntegerOf(const json& j, bool& negative, uint64_t& magnitude) {
    // Tested first because is_number_integer is also true for unsigned numbers, and reading one
    // above INT64_MAX as signed would spoil it.
    if (j.is_number_unsigned()) {
        negative = false;
        magnitude = j.get<uint64_t>();
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        negative = v < 0;
        // Negated as unsigned, since -v would overflow for INT64_MIN; this way it gives 2^63.
        magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole numbers written as floats are accepted, so 3.0 reads as 3 while 3.5 fails. The
        // bound lies just below 2^63, about 9.22e18, so the casts stay in range.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) >= 9.2e18) return false;
        negative = d < 0;
        magnitude = static_cast<uint64_t>(std::fabs(d));
        return true;
    }
    return false;
}

// Splits the number into sign and magnitude so one check covers both INT64_MIN and the largest
// unsigned value. Out-of-range numbers are reported, not clamped, and the field keeps its value.
void ReadInt(ReadContext& ctx, const ValueType& type, void* value, const json& j) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!IntegerOf(j, negative, magnitude)) {
        Expected(ctx, "an integer", j);
        return;
    }
    const unsigned bits = type.intBytes * 8u;
    if (type.intSigned) {
        // The negative side reaches one further than the positive. For one byte maxPositive is
        // 127, so 128 is refused while -128, with magnitude 128, passes.
        const uint64_t maxPositive = (uint64_t{1} << (bits - 1)) - 1;
        if ((!negative && magnitude > maxPositive) || (negative && magnitude > maxPositive + 1)) {
            ctx.Error("the integer " + j.dump() + " is out of range for " + Describe(type));
            return;
        }
        // The wrap-around of unsigned subtraction gives the two's complement bits: magnitude 5
        // becomes 2^64 - 5, which reads as -5 when signed.
        const int64_t s =
            negative ? static_cast<int64_t>(uint64_t(0) - magnitude) : static_cast<int64_t>(magnitude);
        StoreInt(value, type.intBytes, true, s, 0);
    } else {
        // Shifting a 64-bit value by 64 is undefined, so the full width is handled apart.
        const uint64_t max = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
        if (negative || magnitude > max) {
            ctx.Error("the integer " + j.dump() + " is out of range for " + Describe(type));
            return;
        }
        StoreInt(value, type.intBytes, false, 0, magnitude);
    }
}

// Takes a value's name or its number. A number must belong to a named value too, so one that
// NameOf doesn't find is refused, and the error for a wrong name lists the names that would do.
void ReadEnum(ReadContext& ctx, const ValueType& type, void* value, const json& j) {
    const EnumInfo& e = *type.enumInfo;
    int64_t v = 0;
    if (j.is_string()) {
        if (!e.ValueOf(j.get_ref<const std::string&>(), v)) {
            std::string names;
            for (const auto& [n, x] : e.values)
                names += (names.empty() ? "" : ", ") + n;
            ctx.Error(Quoted(j.get<std::string>()) + " is not a value of " + e.name + " (" + names + ")");
            return;
        }
    } else {
        bool negative = false;
        uint64_t magnitude = 0;
        if (!IntegerOf(j, negative, magnitude)) {
            Expected(ctx, "the name of a value of " + e.name, j);
            return;
        }
        v = negative ? static_cast<int64_t>(uint64_t(0) - magnitude) : static_cast<int64_t>(magnitude);
        if (!e.NameOf(v)) {
            ctx.Error(std::to_string(v) + " is not a value of " + e.name);
            return;
        }
    }
    // Stored through the enum's own function, as only the 64-bit value is known here and not the
    // type behind the pointer.
    e.store(value, v);
}

bool HexDigit(char c, int& out) {
    if (c >= '0' && c <= '9')
        out = c - '0';
    else if (c >= 'a' && c <= 'f')
        out = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        out = c - 'A' + 10;
    else
        return false;
    return true;
}

// Reads hex text or an array of numbers; in both, alpha is 1 when left out. Array components are
// kept as given, with no limit to the range 0 to 1.
void ReadColor(ReadContext& ctx, void* value, const json& j) {
    Color c;
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        float parts[4] = {0, 0, 0, 1};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each step reads the two digits after position i, so i = 0, 2, 4, 6 fill red, green, blue
        // and alpha. "#FF8000" gives 1, 128 / 255 or about 0.502, and 0; it ends before i = 6, so
        // alpha keeps its 1.
        for (std::size_t i = 0; ok && i + 1 < s.size(); i += 2) {
            int hi, lo;
            ok = HexDigit(s[i + 1], hi) && HexDigit(s[i + 2], lo);
            if (ok) parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            Expected(ctx, "a Color: \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers", j);
            return;
        }
        c = Color(parts[0], parts[1], parts[2], parts[3]);
    } else {
        float parts[4] = {0, 0, 0, 1};
        // Whatever isn't an array of three is read as four, which leaves ReadFloats to report
        // other lengths and types.
        const std::size_t n = j.is_array() && j.size() == 3 ? 3 : 4;
        if (!ReadFloats(ctx, j, parts, n, "Color")) return;
        c = Color(parts[0], parts[1], parts[2], parts[3]);
    }
    *static_cast<Color*>(value) = c;
}

// The array's length decides the meaning: three numbers are Euler angles, four a quaternion, which
// is stored normalized.
void ReadQuaternion(ReadContext& ctx, void* value, const json& j) {
    float p[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(ctx, j, p, 3, "rotation")) return;
        *static_cast<Quaternion*>(value) = Math::Euler(p[0], p[1], p[2]);
        return;
    }
    if (!j.is_array() || j.size() != 4) {
        Expected(ctx, "a rotation: Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]", j);
        return;
    }
    if (!ReadFloats(ctx, j, p, 4, "quaternion")) return;
    // The constructor takes w first, while the JSON array has it last.
    Quaternion q(p[3], p[0], p[1], p[2]);
    const float len2 = glm::dot(q, q);
    // Written as a negated comparison so that NaN fails as well, since ReadNumber lets "NaN" and
    // "Infinity" through. A length near zero can't be normalized to a meaningful rotation.
    if (!(len2 > 1e-12f) || !std::isfinite(len2)) {
        ctx.Error("a quaternion must have a finite, non-zero length");
        return;
    }
    *static_cast<Quaternion*>(value) = glm::normalize(q);
}

// Replaces the curve's keys only when every key is good. An empty array is accepted and hands
// SetKeys an empty list.
void ReadCurve(ReadContext& ctx, void* value, const json& j) {
    if (!j.is_array()) {
        Expected(ctx, "a Curve: an array of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}", j);
        return;
    }
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope s(ctx, i);
        const json& k = j[i];
        if (!k.is_object()) {
            Expected(ctx, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", k);
            return;
        }
        Keyframe key;
        // Finds the float each member belongs to. An unknown name is an error, so a misspelt
        // tangent doesn't go unnoticed.
        for (const auto& [name, member] : k.items()) {
            float* target = name == "time"         ? &key.time
                            : name == "value"      ? &key.value
                            : name == "inTangent"  ? &key.inTangent
                            : name == "outTangent" ? &key.outTangent
                                                   : nullptr;
            FieldScope m(ctx, name);
            if (!target) {
                ctx.Error("unknown member of a curve key");
                return;
            }
            if (!ReadFloat(ctx, member, *target)) return;
        }
        // The tangents may be missing, and then keep the values a new Keyframe starts with.
        if (!k.contains("time") || !k.contains("value")) {
            ctx.Error("a curve key needs a time and a value");
            return;
        }
        keys.push_back(key);
    }
    static_cast<Curve*>(value)->SetKeys(std::move(keys));
}

// A name needs the resolver; without one it fails just like an unknown name. A number works
// without a resolver.
bool ReadLayer(ReadContext& ctx, const json& j, int& layer) {
    if (j.is_string()) {
        layer = ctx.resolver() ? ctx.resolver()->FindLayer(j.get_ref<const std::string&>()) : -1;
        if (layer < 0) {
            ctx.Error(Quoted(j.get<std::string>()) + " is not a layer of the project settings");
            return false;
        }
        return true;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    // A layer is one bit of a 32-bit mask, hence the limit of 31.
    if (!IntegerOf(j, negative, magnitude) || negative || magnitude > 31) {
        Expected(ctx, "a layer: its name or a number from 0 to 31", j);
        return false;
    }
    layer = static_cast<int>(magnitude);
    return true;
}

// Accepts a list of layers, two fixed words or the mask as a number. A layer listed twice does no
// harm, since the bits are joined with or, and one bad layer leaves the old mask unchanged.
void ReadLayerMask(ReadContext& ctx, void* value, const json& j) {
    LayerMask mask;
    if (j.is_string() && j.get_ref<const std::string&>() == "Everything") {
        mask = LayerMask::Everything();
    } else if (j.is_string() && j.get_ref<const std::string&>() == "Nothing") {
        mask = LayerMask::Nothing();
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope s(ctx, i);
            int layer;
            if (!ReadLayer(ctx, j[i], layer)) return;
            mask = mask | LayerMask::Of(layer);
        }
    } else {
        bool negative = false;
        uint64_t magnitude = 0;
        // -1 is the familiar spelling of every layer.
        if (!IntegerOf(j, negative, magnitude) || (negative && magnitude != 1) || magnitude > 0xFFFFFFFFu) {
            Expected(ctx, "a layer mask: a list of layers, \"Everything\", \"Nothing\" or a 32-bit number",
                     j);
            return;
        }
        mask = negative ? LayerMask::Everything() : LayerMask(static_cast<uint32_t>(magnitude));
    }
    *static_cast<LayerMask*>(value) = mask;
}

const char* RefWhat(RefTarget t) {
    switch (t) {
        case RefTarget::SceneObject:
            return "a scene object";
        case RefTarget::Component:
            return "a component";
        case RefTarget::Asset:
            return "an asset";
        default:
            return "an object";
    }
}

// Names the wanted type in error messages: its registered name if it has one, otherwise just the
// kind of target.
std::string TargetName(const ValueType& type) {
    return type.refType && type.refType->registered ? type.refType->name : RefWhat(type.refTarget);
}

// Returns null both for a missing member, without an error, and for one that isn't a string, with
// an error. A caller that requires the member has to tell the two apart. The pointer leads into j
// and is good only as long as j is.
const std::string* StringMember(ReadContext& ctx, const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_string()) {
        FieldScope s(ctx, key);
        Expected(ctx, "a string", *it);
        return nullptr;
    }
    return &it->get_ref<const std::string&>();
}

// Resolves the object, template or asset of a reference or call form. `allowed` lists the
// member names the form may have besides the target ones.
Object* ResolveTarget(ReadContext& ctx, const json& j, RefTarget target, const TypeInfo* wanted,
                      bool (*accepts)(Object*), const std::string& wantedName,
                      std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) {
        Expected(ctx, "a reference {\"object\": path}, {\"asset\": id} or {\"template\": id}", j);
        return nullptr;
    }
    // Members outside the reference form and the caller's allowed list are refused, so a misspelt
    // "component" can't silently yield the whole object.
    for (const auto& [key, member] : j.items()) {
        bool ok = key == "object" || key == "asset" || key == "template" || key == "component";
        for (std::string_view a : allowed)
            ok = ok || key == a;
        if (!ok) {
            ctx.Error("unknown member \"" + key + "\" in a reference");
            return nullptr;
        }
    }
    // The later branches rely on there being exactly one form: once "asset" is ruled out, a
    // missing "template" means "object".
    const int forms = int(j.contains("object")) + int(j.contains("asset")) + int(j.contains("template"));
    if (forms != 1) {
        ctx.Error("a reference names exactly one of \"object\", \"asset\" and \"template\"");
        return nullptr;
    }
    IReferenceResolver* resolver = ctx.resolver();
    if (!resolver) {
        ctx.Error("references can only be read from scenes, templates and assets");
        return nullptr;
    }
    std::string why;
    if (j.contains("asset")) {
        const std::string* id = StringMember(ctx, j, "asset");
        if (!id) return nullptr;
        if (j.contains("component")) {
            ctx.Error("an asset reference has no component");
            return nullptr;
        }
        // Fields for scene objects or components refuse an asset by its form alone, before it is
        // looked up.
        if (target != RefTarget::Asset && target != RefTarget::Object) {
            ctx.Error("expected " + wantedName + ", found an asset reference");
            return nullptr;
        }
        Asset* asset = resolver->FindAsset(*id, why);
        if (!asset) {
            ctx.Error(why);
            return nullptr;
        }
        if (!accepts(asset)) {
            ctx.Error("the asset \"" + *id + "\" is a " + asset->TypeName() + ", not " + wantedName);
            return nullptr;
        }
        return asset;
    }
    const bool isTemplate = j.contains("template");
    const std::string* where = StringMember(ctx, j, isTemplate ? "template" : "object");
    if (!where) return nullptr;
    if (target == RefTarget::Asset) {
        ctx.Error("expected " + wantedName + ", found a reference to a scene object");
        return nullptr;
    }
    SceneObject* object =
        isTemplate ? resolver->FindTemplate(*where, why) : resolver->FindObject(*where, why);
    if (!object) {
        ctx.Error(why);
        return nullptr;
    }
    // With no component named, the scene object itself is the result, unless the field wants a
    // component.
    Object* result = object;
    if (j.contains("component")) {
        const std::string* typeName = StringMember(ctx, j, "component");
        if (!typeName) return nullptr;
        if (target == RefTarget::SceneObject) {
            ctx.Error("a reference to a scene object has no component");
            return nullptr;
        }
        const TypeInfo* type = TypeRegistry::Find(*typeName);
        if (!type || type->category != TypeCategory::Component) {
            ctx.Error(Quoted(*typeName) + " is not a registered component type");
            return nullptr;
        }
        result = nullptr;
        // Takes the first component that the named type accepts, in the object's order, so a
        // second one of that type can't be reached by such a reference.
        for (const auto& c : object->components())
            if (type->fromObject(c.get())) {
                result = c.get();
                break;
            }
        if (!result) {
            ctx.Error(Quoted(*where) + " has no " + *typeName);
            return nullptr;
        }
    } else if (target == RefTarget::Component) {
        // The field wants a component but the reference names only an object, so the first
        // component that suits the field is taken.
        result = nullptr;
        for (const auto& c : object->components())
            if (accepts(c.get())) {
                result = c.get();
                break;
            }
        if (!result) {
            ctx.Error(Quoted(*where) + " has no " + wantedName);
            return nullptr;
        }
    }
    (void)wanted;
    // Still needed after the searches above: a component named explicitly may exist on the object
    // and yet be of a type the field doesn't take.
    if (!accepts(result)) {
        ctx.Error(Quoted(*where) + " is not " + wantedName);
        return nullptr;
    }
    return result;
}

// Keeps the JSON type of the argument, so 1 becomes an Int and 1.0 a Float. Unsigned numbers above
// INT64_MAX are clamped to it, unlike in ReadInt. Null, arrays and objects are refused.
bool ReadArgument(ReadContext& ctx, const json& j, MethodArgument& out) {
    if (j.is_boolean())
        out = MethodArgument::Bool(j.get<bool>());
    else if (j.is_number_integer() || j.is_number_unsigned())
        out = MethodArgument::Int(
            j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : j.get<int64_t>());
    else if (j.is_number_float())
        out = MethodArgument::Float(j.get<double>());
    else if (j.is_string())
        out = MethodArgument::String(j.get<std::string>());
    else {
        Expected(ctx, "a bool, number or string argument", j);
        return false;
    }
    return true;
}

// Reads the calls of an event, each with a target, a method and at most one argument. All are
// resolved before the event is touched, so an error in any of them keeps the old calls, while an
// empty list clears them.
void ReadEvent(ReadContext& ctx, const ValueType& type, void* value, const json& j) {
    if (!j.is_array()) {
        Expected(ctx, "a list of calls {\"object\", \"component\", \"method\", \"args\"}", j);
        return;
    }
    ConfiguredEventBase& event = *type.event(value);
    std::vector<PersistentCall> calls;
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope s(ctx, i);
        const json& c = j[i];
        if (!c.is_object()) {
            Expected(ctx, "a call {\"object\", \"component\", \"method\", \"args\"}", c);
            return;
        }
        const std::string* method = StringMember(ctx, c, "method");
        if (!method) {
            // A method that isn't a string has already been reported by StringMember; only a
            // missing one needs an error here.
            if (!c.contains("method")) ctx.Error("a call needs a method");
            return;
        }
        MethodArgument argument;
        if (auto a = c.find("args"); a != c.end()) {
            FieldScope as(ctx, "args");
            if (!a->is_array() || a->size() > 1) {
                Expected(ctx, "an array of at most one argument", *a);
                return;
            }
            if (a->size() == 1 && !ReadArgument(ctx, (*a)[0], argument)) return;
        }
        // The call object doubles as the reference, so its own members must be allowed by name.
        // Any object will do at this point; ResolveCall then checks it against the method and
        // argument.
        Object* target =
            ResolveTarget(ctx, c, RefTarget::Object, nullptr, [](Object* o) { return o != nullptr; },
                          "an object", {"method", "args"});
        if (!target) return;
        PersistentCall call;
        std::string why;
        if (!ConfiguredEventBase::ResolveCall(target, *method, std::move(argument), type.eventArgument, call,
                                              why)) {
            ctx.Error(why);
            return;
        }
        calls.push_back(std::move(call));
    }
    // Reached only when every call was resolved, so the old calls are replaced as a whole.
    event.ClearPersistentCalls();
    for (PersistentCall& call : calls)
        event.AddResolvedCall(std::move(call));
}

}  // namespace

// Returns null on failure, with the error already added to ctx.
Object* ReadReference(ReadContext& ctx, const ValueType& type, const json& j) {
    return ResolveTarget(ctx, j, type.refTarget, type.refType, type.refAccepts, TargetName(type), {});
}

// The pointer must lead to a live object of the very C++ type that type describes, as the casts
// here are unchecked. Errors go to ctx, and the caller gets no other sign of failure.
void ReadValue(ReadContext& ctx, const ValueType& type, void* value, const json& j) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean())
                Expected(ctx, "true or false", j);
            else
                *static_cast<bool*>(value) = j.get<bool>();
            return;
        case FieldKind::Int:
            ReadInt(ctx, type, value, j);
            return;
        case FieldKind::Float:
            ReadFloat(ctx, j, *static_cast<float*>(value));
            return;
        case FieldKind::Double: {
            double d;
            if (!ReadNumber(j, d))
                Expected(ctx, "a number", j);
            else
                *static_cast<double*>(value) = d;
            return;
        }
        case FieldKind::String:
            if (!j.is_string())
                Expected(ctx, "a string", j);
            else
                *static_cast<std::string*>(value) = j.get<std::string>();
            return;
        case FieldKind::Enum:
            ReadEnum(ctx, type, value, j);
            return;
        case FieldKind::Vec2:
            // Writes through the address of x, which relies on the components lying one after
            // another in memory; the same holds for the larger vectors.
            ReadFloats(ctx, j, &static_cast<Vector2*>(value)->x, 2, "Vector2");
            return;
        case FieldKind::Vec3:
            ReadFloats(ctx, j, &static_cast<Vector3*>(value)->x, 3, "Vector3");
            return;
        case FieldKind::Vec4:
            ReadFloats(ctx, j, &static_cast<Vector4*>(value)->x, 4, "Vector4");
            return;
        case FieldKind::Quat:
            ReadQuaternion(ctx, value, j);
            return;
        case FieldKind::Color:
            ReadColor(ctx, value, j);
            return;
        case FieldKind::Curve:
            ReadCurve(ctx, value, j);
            return;
        case FieldKind::LayerMask:
            ReadLayerMask(ctx, value, j);
            return;
        case FieldKind::Ref:
            // Null clears the reference, while one that can't be resolved is reported and leaves
            // the old target in place.
            if (j.is_null()) {
                type.refSet(value, ObjectId{});
            } else if (Object* target = ReadReference(ctx, type, j)) {
                type.refSet(value, target->id());
            }
            return;
        case FieldKind::List:
        case FieldKind::Array: {
            if (!j.is_array()) {
                Expected(ctx, "a list", j);
                return;
            }
            // A fixed array needs exactly its own number of elements; a shorter or longer one is
            // refused before any element is written.
            if (type.kind == FieldKind::Array && j.size() != type.fixedCount) {
                Expected(ctx, "an array of " + std::to_string(type.fixedCount), j);
                return;
            }
            // The list takes the JSON length before its elements are read, so it shrinks or grows
            // even if some of them turn out bad. Unlike a curve or an event it isn't all or
            // nothing: good elements are stored and each bad one is reported.
            if (type.kind == FieldKind::List) type.resize(value, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                FieldScope s(ctx, i);
                ReadValue(ctx, *type.element, type.at(value, i), j[i]);
            }
            return;
        }
        case FieldKind::Record:
            ReadFields(ctx, *type.record, value, j);
            return;
        case FieldKind::Event:
            ReadEvent(ctx, type, value, j);
            return;
    }
}

// Fields missing from the JSON keep their values, which makes defaults and partial objects work.
// One bad field doesn't stop the others from being read.
void ReadFields(ReadContext& ctx, const TypeInfo& type, void* object, const json& j,
                std::initializer_list<std::string_view> reserved) {
    if (!j.is_object()) {
        Expected(ctx, "an object of the fields of " + type.name, j);
        return;
    }
    type.ForEachField(object, [&](const FieldInfo& field, void* owner) {
        auto it = j.find(field.name);
        if (it == j.end()) return;
        FieldScope s(ctx, field.name);
        field.modify(owner, [&](void* value) { ReadValue(ctx, *field.type, value, *it); });
    });
    if (ctx.ignoreUnknownMembers) return;
    // A second pass finds members that no field claimed. The names in reserved are let through
    // without being read here, so handling them is up to the caller.
    for (const auto& [key, member] : j.items()) {
        bool known = false;
        for (std::string_view r : reserved)
            known = known || key == r;
        if (known || type.FindField(key)) continue;
        // Puts the unknown name into the path as well, so the error points at the member and not
        // at the object around it.
        FieldScope s(ctx, key);
        ctx.Error(type.name + " has no field \"" + key + "\"");
    }
}

std::optional<json> ParseJson(std::string_view text, const std::string& file,
                              std::vector<ContentError>& errors) {
    // parse_error derives from json::exception, so it has to be caught first, or the position
    // would be lost.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The byte offset becomes a line and column for people.
        std::size_t line = 1, column = 1;
        const std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Drops the library's own prefix, including its position, which is given above in the
        // message.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        errors.push_back({file,
                          {},
                          {},
                          "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                              ": " + what});
        return std::nullopt;
    } catch (const json::exception& e) {
        // Numbers too large for a double, for one.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        errors.push_back({file, {}, {}, "bad JSON: " + what});
        return std::nullopt;
    }
}

// Throws ContentFormatError with the first error only. By then every good field has been stored,
// so after a throw the object may hold a mix of old and new values.
void ReadJson(std::string_view text, const TypeInfo& type, void* object, bool ignoreUnknownMembers) {
    std::vector<ContentError> errors;
    // With no file name given, the error's text begins with "JSON" instead.
    std::optional<json> j = ParseJson(text, {}, errors);
    if (j) {
        ReadContext ctx(errors);
        ctx.ignoreUnknownMembers = ignoreUnknownMembers;
        ReadFields(ctx, type, object, *j);
    }
    if (!errors.empty()) throw ContentFormatError(errors.front());
}

}  // namespace Platform
