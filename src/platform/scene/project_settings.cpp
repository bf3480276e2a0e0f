/*
 * Holds a project's layers, collision matrix, tags, input and quality settings, and fills them
 * from project.json. The reflection blocks at the top describe the record types, so that ReadValue
 * can fill lists of them from JSON. Construction calls Reload, which restores the built-in values
 * and then passes the file's text to Load. Load builds a separate Data, gathers errors along with
 * their place in the JSON, and replaces m_data only when it added none. The lookups at the end
 * read m_data, so pointers and references into it must not be kept across a reload.
 */
#include "platform/scene/project_settings.h"

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"

// The strings are stored apart from the enumerators, so an enumerator can be renamed in C++
// without changing the name registered for it.
PLATFORM_REFLECT(Platform::InputAxisSource) {
    type.Value("Buttons", Self::Buttons)
        .Value("MouseMovement", Self::MouseMovement)
        .Value("Wheel", Self::Wheel)
        .Value("Joystick", Self::Joystick);
}

PLATFORM_REFLECT(Platform::InputAxisSettings) {
    type.Field("name", &Self::name)
        .Field("negativeButton", &Self::negativeButton)
        .Field("positiveButton", &Self::positiveButton)
        .Field("altNegativeButton", &Self::altNegativeButton)
        .Field("altPositiveButton", &Self::altPositiveButton)
        .Field("gravity", &Self::gravity)
        .Field("dead", &Self::dead)
        .Field("sensitivity", &Self::sensitivity)
        .Field("snap", &Self::snap)
        .Field("invert", &Self::invert)
        .Field("source", &Self::source)
        .Field("axis", &Self::axis);
}

PLATFORM_REFLECT(Platform::InputButtonSettings) {
    type.Field("name", &Self::name).Field("keys", &Self::keys);
}

// Load reads "levels" under "quality" through this description.
PLATFORM_REFLECT(Platform::QualityLevelSettings) {
    type.Field("name", &Self::name)
        .Field("pixelLightCount", &Self::pixelLightCount)
        .Field("shadows", &Self::shadows)
        .Field("shadowDistance", &Self::shadowDistance)
        .Field("antiAliasing", &Self::antiAliasing)
        .Field("lodBias", &Self::lodBias)
        .Field("vSyncCount", &Self::vSyncCount)
        .Field("softParticles", &Self::softParticles);
}

namespace Platform {

using nlohmann::json;

namespace {

// Load starts from these tags, so a project file that lists one of them again, such as "Player",
// gets the "defined twice" error.
const char* const kBuiltInTags[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                    "MainCamera", "Player",  "GameController"};

// Keeps the context's path in step with the nesting of the JSON, so that an error names the value
// it is about. Popping in the destructor matters because the loops in Load leave their bodies
// through `continue`; a missed pop would shift the path of later errors.
struct Scope {
    ReadContext& ctx;
    Scope(ReadContext& c, std::string_view name) : ctx(c) { ctx.PushField(name); }
    Scope(ReadContext& c, std::size_t i) : ctx(c) { ctx.PushIndex(i); }
    ~Scope() { ctx.Pop(); }
};

}  // namespace

// Reload looks up Content through the world, so the world must be able to supply it while this
// object is being constructed.
ProjectSettings::ProjectSettings(World& world) : m_world(world) {
    Reload();
}

void ProjectSettings::Data::Reset() {
    // Layers without a built-in name, such as 3, stay empty, and NameToLayer relies on empty
    // meaning unnamed.
    for (auto& n : layers)
        n.clear();
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    // Bit b of collides[a] says whether layers a and b collide, so all ones lets every pair
    // collide, a layer with itself included.
    collides.fill(~uint32_t{0});
    tags.assign(std::begin(kBuiltInTags), std::end(kBuiltInTags));
    axes.clear();
    buttons.clear();
    // One level must exist for the default index 0 to be valid.
    quality.assign(1, QualityLevelSettings{"Default"});
    defaultQuality = 0;
}

int ProjectSettings::Data::NameToLayer(std::string_view name) const {
    // Without this check an empty name would match the first unnamed layer, which is 3 after a
    // reset.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers[i] == name) return i;
    return -1;
}

bool ProjectSettings::Data::IsTag(std::string_view tag) const {
    for (const std::string& t : tags)
        if (t == tag) return true;
    return false;
}

// Writes both halves of the matrix so that it stays symmetric: for layers 3 and 8 it changes bit 8
// of collides[3] and bit 3 of collides[8]. LayersCollide can then read one half only. Out-of-range
// layers are ignored, which also keeps the shifts below 32.
void ProjectSettings::Data::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        collides[a] |= uint32_t{1} << b;
        collides[b] |= uint32_t{1} << a;
    } else {
        collides[a] &= ~(uint32_t{1} << b);
        collides[b] &= ~(uint32_t{1} << a);
    }
}

void ProjectSettings::Reset() {
    m_data.Reset();
}

void ProjectSettings::Reload() {
    // Resetting first means that a missing or faulty file leaves the built-in settings, not the
    // ones held before. Calling Load directly keeps the previous settings on failure.
    Reset();
    const std::string path = m_world.System<Content>().PathOf("project.json");
    std::string text, why;
    if (!Content::ReadFile(path, text, why)) return;  // no project file: the built-in settings hold
    std::vector<ContentError> errors;
    // Only the first problem is logged, even when Load found several.
    if (!Load(text, path, errors)) Log::Error(errors.front().ToString());
}

// A parse failure or a root that is not an object ends the read at once. Later problems are
// recorded and reading goes on, so one call can report mistakes from several sections.
bool ProjectSettings::Load(std::string_view text, const std::string& file,
                           std::vector<ContentError>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t before = errors.size();
    std::optional<json> parsed = ParseJson(text, file, errors);
    if (!parsed) return false;
    const json& j = *parsed;
    ReadContext ctx(errors);
    ctx.file = file;
    if (!j.is_object()) {
        ctx.Error("expected an object with layers, tags, input and quality settings");
        return false;
    }

    // Work on a copy so that a bad file changes nothing.
    Data next;
    // Starting from the built-in values means that a section left out of the file falls back to
    // them, not to what was loaded earlier.
    next.Reset();
    for (const auto& [key, value] : j.items()) {
        Scope s(ctx, key);
        if (key == "layers") {
            if (!value.is_object()) {
                ctx.Error("expected an object of layer names and their numbers, e.g. {\"Enemies\": 8}");
                continue;
            }
            // Marks the layers named by this file. Replacing a built-in name is allowed, so a name
            // already present in next.layers cannot serve as the sign of a duplicate.
            std::array<bool, kLayerCount> named{};
            for (const auto& [name, number] : value.items()) {
                Scope n(ctx, name);
                // The type is tested first because get throws on a string or an object. The range
                // is tested in 64 bits before narrowing: 4294967304 would otherwise turn into
                // layer 8.
                if (!number.is_number_integer() || number.get<int64_t>() < 0 ||
                    number.get<int64_t>() >= kLayerCount) {
                    ctx.Error("expected a layer number from 0 to 31");
                    continue;
                }
                const int layer = number.get<int>();
                if (name.empty()) {
                    ctx.Error("a layer needs a name");
                    continue;
                }
                if (named[layer]) {
                    ctx.Error("layer " + std::to_string(layer) + " is named twice");
                    continue;
                }
                named[layer] = true;
                // A name given to another built-in layer moves to this one.
                for (auto& existing : next.layers)
                    if (existing == name) existing.clear();
                // With {"Water": 8}, layer 4 loses its name and layer 8 gets it. A swap such as
                // {"UI": 4, "Water": 5} also works, since each name is cleared elsewhere before it
                // is set.
                next.layers[layer] = name;
            }
        } else if (key == "ignoredCollisions") {
            // Only the shape is checked here. nlohmann's json visits object keys in sorted order,
            // so this key comes before "layers" and its names cannot be resolved yet.
            if (!value.is_array()) {
                ctx.Error("expected a list of layer pairs, e.g. [[\"Enemies\", \"Enemies\"]]");
                continue;
            }
            // Layer names resolve against the layers of this file, so read them after "layers".
        } else if (key == "tags") {
            if (!value.is_array()) {
                ctx.Error("expected a list of tag names");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                Scope t(ctx, i);
                // The string test must come first, because get_ref throws when the value has
                // another type.
                if (!value[i].is_string() || value[i].get_ref<const std::string&>().empty()) {
                    ctx.Error("expected a tag name");
                    continue;
                }
                const std::string& tag = value[i].get_ref<const std::string&>();
                if (next.IsTag(tag)) {
                    ctx.Error("the tag \"" + tag + "\" is defined twice");
                    continue;
                }
                next.tags.push_back(tag);
            }
        } else if (key == "input") {
            if (!value.is_object()) {
                ctx.Error("expected {\"axes\": [...], \"buttons\": [...]}");
                continue;
            }
            for (const auto& [part, list] : value.items()) {
                Scope p(ctx, part);
                if (part == "axes")
                    ReadValue(ctx, ValueTypeOf<std::vector<InputAxisSettings>>(), &next.axes, list);
                else if (part == "buttons")
                    ReadValue(ctx, ValueTypeOf<std::vector<InputButtonSettings>>(), &next.buttons, list);
                else
                    ctx.Error("unknown input setting (expected axes and buttons)");
            }
            // Compares each axis with those before it, so a name used three times gives three
            // errors: one for the second axis and two for the third. The scope is pushed again
            // because the one for the list ended with the loop above.
            for (std::size_t i = 0; i < next.axes.size(); ++i)
                for (std::size_t k = 0; k < i; ++k)
                    if (next.axes[i].name == next.axes[k].name) {
                        Scope a(ctx, "axes");
                        ctx.Error("the axis \"" + next.axes[i].name + "\" is defined twice");
                    }
            for (std::size_t i = 0; i < next.buttons.size(); ++i)
                for (std::size_t k = 0; k < i; ++k)
                    if (next.buttons[i].name == next.buttons[k].name) {
                        Scope b(ctx, "buttons");
                        ctx.Error("the button \"" + next.buttons[i].name + "\" is defined twice");
                    }
        } else if (key == "quality") {
            if (!value.is_object()) {
                ctx.Error("expected {\"levels\": [...], \"default\": index}");
                continue;
            }
            for (const auto& [part, v] : value.items()) {
                Scope p(ctx, part);
                if (part == "levels") {
                    ReadValue(ctx, ValueTypeOf<std::vector<QualityLevelSettings>>(), &next.quality, v);
                } else if (part == "default") {
                    if (!v.is_number_integer())
                        ctx.Error("expected the index of a quality level");
                    else
                        next.defaultQuality = v.get<int>();
                } else {
                    ctx.Error("unknown quality setting (expected levels and default)");
                }
            }
            // Checked after both parts are read, since "default" sorts before "levels" and the
            // number of levels is not known until then. Two levels allow 0 and 1. Handling the
            // empty list first also keeps size() - 1 from wrapping around in the message.
            if (next.quality.empty()) {
                Scope p(ctx, "levels");
                ctx.Error("there must be at least one quality level");
            } else if (next.defaultQuality < 0 ||
                       next.defaultQuality >= static_cast<int>(next.quality.size())) {
                Scope p(ctx, "default");
                ctx.Error("the default quality level must be one of the levels (0 to " +
                          std::to_string(next.quality.size() - 1) + ")");
            }
        } else {
            ctx.Error(
                "unknown project setting (expected layers, ignoredCollisions, tags, input and quality)");
        }
    }
    // A value that is not a list was already reported in the loop above, so it is passed over here
    // without a second error.
    if (auto it = j.find("ignoredCollisions"); it != j.end() && it->is_array()) {
        Scope s(ctx, "ignoredCollisions");
        for (std::size_t i = 0; i < it->size(); ++i) {
            Scope p(ctx, i);
            const json& pair = (*it)[i];
            // -1 marks an entry as unresolved. A wrong type, an unknown name and a number out of
            // range all leave it there, so the single check below covers them. Numbers may refer
            // to layers without a name.
            int layers[2] = {-1, -1};
            if (pair.is_array() && pair.size() == 2) {
                for (int k = 0; k < 2; ++k) {
                    if (pair[k].is_string())
                        layers[k] = next.NameToLayer(pair[k].get_ref<const std::string&>());
                    else if (pair[k].is_number_integer() && pair[k].get<int64_t>() >= 0 &&
                             pair[k].get<int64_t>() < kLayerCount)
                        layers[k] = pair[k].get<int>();
                }
            }
            if (layers[0] < 0 || layers[1] < 0) {
                ctx.Error(
                    "expected a pair of layers: names defined under \"layers\" or numbers from 0 to 31");
                continue;
            }
            // Both entries may be the same layer: [8, 8] stops layer 8 from colliding with itself.
            next.SetLayersCollide(layers[0], layers[1], false);
        }
    }
    if (errors.size() != before) return false;
    m_data = std::move(next);
    return true;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    // The result is a reference, so an invalid layer needs an empty string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? m_data.layers[layer] : none;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    return m_data.NameToLayer(name);
}

// Names are resolved at the time of the call, so a mask kept by the caller does not follow layers
// that are renumbered by a later load.
LayerMask ProjectSettings::GetMask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask;
    for (std::string_view n : layerNames)
        mask = mask | LayerMask::Of(NameToLayer(n));
    return mask;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (m_data.collides[a] >> b) & 1u;
}

// Changes only the settings in memory; the next Reset, Reload or successful Load discards it.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    m_data.SetLayersCollide(a, b, collide);
}

LayerMask ProjectSettings::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? LayerMask(m_data.collides[layer]) : LayerMask();
}

// The pointer refers to an element of m_data.axes and is valid only until the settings are reset
// or loaded again. Null means no axis has that name.
const InputAxisSettings* ProjectSettings::FindAxis(std::string_view name) const {
    for (const auto& a : m_data.axes)
        if (a.name == name) return &a;
    return nullptr;
}

const InputButtonSettings* ProjectSettings::FindButton(std::string_view name) const {
    for (const auto& b : m_data.buttons)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace Platform
