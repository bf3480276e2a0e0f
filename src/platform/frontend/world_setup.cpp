/*
 * Copies the project's configuration into a world's systems. The quality and collision steps read
 * the world's ProjectSettings, while the input section is parsed here straight from project.json.
 * The input step goes through Input, which addresses the current world, so the world passed to
 * SetUpWorld has to be the current one.
 */
#include "platform/frontend/world_setup.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_settings_json.h"
#include "platform/physics/physics_world.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/world.h"
#include "platform/ui/event_system.h"

namespace Platform {

namespace {

void ApplyInput(const std::string& path) {
    std::string text, why;
    if (!Content::ReadFile(path, text, why)) return;  // no project file: defaults hold
    nlohmann::json project = nlohmann::json::parse(text, nullptr, false);
    if (project.is_discarded() || !project.is_object() || !project.contains("input")) return;
    // ReadInputSettings throws at the first problem, before SetSettings runs, so a bad section is
    // logged and no half-read settings are applied.
    try {
        Input::SetSettings(ReadInputSettings(project["input"]));
    } catch (const std::exception& e) {
        Log::Error(path + ": input: " + e.what());
    }
}

void ApplyQuality(World& world) {
    const ProjectSettings& settings = world.System<ProjectSettings>();
    // A project without levels leaves QualityLevels as it is instead of handing it an empty list.
    if (settings.qualityLevels().empty()) return;
    std::vector<QualityLevel> levels;
    for (const QualityLevelSettings& q : settings.qualityLevels())
        levels.push_back({q.name, q.antiAliasing, q.shadowDistance, q.pixelLightCount, q.lodBias});
    world.System<QualityLevels>().SetLevels(std::move(levels), settings.defaultQualityLevel());
}

void ApplyLayerCollisions(World& world) {
    const ProjectSettings& settings = world.System<ProjectSettings>();
    // Indexed by layer number and handed over in one call once all layers are filled in.
    std::array<uint32_t, ProjectSettings::kLayerCount> masks{};
    for (int layer = 0; layer < ProjectSettings::kLayerCount; ++layer)
        masks[static_cast<std::size_t>(layer)] = settings.CollisionMask(layer).value;
    world.System<PhysicsWorld>().SetLayerCollisionMasks(masks);
}

}  // namespace

void SetUpWorld(World& world) {
    world.System<ProjectSettings>();
    ApplyInput(Content::defaultRoot() + "/project.json");
    ApplyQuality(world);
    ApplyLayerCollisions(world);
    world.System<EventSystem>();
}

}  // namespace Platform
