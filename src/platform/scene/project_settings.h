#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/content_error.h"
#include "platform/scene/layer_mask.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;

enum class InputAxisSource { Buttons, MouseMovement, Wheel, Joystick };

// A named input axis. Key and button names are those of the input system ("left", "a",
// "mouse 0", ...); the input system gives them their meaning.
struct InputAxisSettings {
    std::string name;
    std::string negativeButton;
    std::string positiveButton;
    std::string altNegativeButton;
    std::string altPositiveButton;
    float gravity = 3.0f;      // units per second back to 0 when no button is held
    float dead = 0.001f;       // values this close to 0 read as 0
    float sensitivity = 3.0f;  // units per second towards the target (mouse: scale of the movement)
    bool snap = true;          // jump to 0 when the opposite button is pressed
    bool invert = false;
    InputAxisSource source = InputAxisSource::Buttons;
    int axis = 0;  // MouseMovement and Joystick: 0 is x, 1 is y
};

// A named input button and the keys or mouse buttons that press it.
struct InputButtonSettings {
    std::string name;
    std::vector<std::string> keys;
};

// One quality level; the renderer reads what it uses.
struct QualityLevelSettings {
    std::string name;
    int pixelLightCount = 2;
    bool shadows = true;
    float shadowDistance = 40.0f;
    int antiAliasing = 0;  // samples: 0, 2, 4 or 8 (an expensive change)
    float lodBias = 1.0f;
    int vSyncCount = 1;
    bool softParticles = false;
};

// The project settings of content/project.json: layer names and which layers collide, tags,
// input axes and buttons, quality levels. Without the file the built-in layers and tags hold,
// every layer collides with every other, there is one quality level and no input is named.
class ProjectSettings : public IWorldSystem {
public:
    static constexpr int kLayerCount = 32;

    explicit ProjectSettings(World& world);

    // Replaces the settings with those of a project file's text; on errors nothing changes.
    bool Load(std::string_view text, const std::string& file, std::vector<ContentError>& errors);
    // Reads <content root>/project.json again (errors go to the log).
    void Reload();
    void Reset();

    // Layers
    const std::string& LayerToName(int layer) const;  // empty for an unnamed layer
    int NameToLayer(std::string_view name) const;     // -1 for an unknown name
    LayerMask GetMask(std::initializer_list<std::string_view> layerNames) const;
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const;

    // Tags
    const std::vector<std::string>& tags() const { return m_data.tags; }
    bool IsTag(std::string_view tag) const { return m_data.IsTag(tag); }

    const std::vector<InputAxisSettings>& inputAxes() const { return m_data.axes; }
    const std::vector<InputButtonSettings>& inputButtons() const { return m_data.buttons; }
    const InputAxisSettings* FindAxis(std::string_view name) const;
    const InputButtonSettings* FindButton(std::string_view name) const;

    const std::vector<QualityLevelSettings>& qualityLevels() const { return m_data.quality; }
    int defaultQualityLevel() const { return m_data.defaultQuality; }

private:
    struct Data {
        std::array<std::string, kLayerCount> layers;
        std::array<uint32_t, kLayerCount> collides{};
        std::vector<std::string> tags;
        std::vector<InputAxisSettings> axes;
        std::vector<InputButtonSettings> buttons;
        std::vector<QualityLevelSettings> quality;
        int defaultQuality = 0;

        void Reset();
        int NameToLayer(std::string_view name) const;
        bool IsTag(std::string_view tag) const;
        void SetLayersCollide(int a, int b, bool collide);
    };

    World& m_world;
    Data m_data;
};

}  // namespace Platform
