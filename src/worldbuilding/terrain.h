#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace Rampart {

// A flat spot in a terrain: the ground inside `radius` lies at `height`, easing into the hills
// over `blend` metres (villages, paths, arenas).
struct TerrainFlat {
    Platform::Vector3 center{0.0f};  // x and z in the terrain's space
    float radius = 5.0f;
    float blend = 5.0f;
    float height = 0.0f;
};

// A low-poly landscape generated from a seed: rolling hills of layered value noise, flattened
// where asked and sunk below `waterLevel` in lakes. When created it builds, on its own object, a
// flat-shaded mesh coloured by height and slope (sand at the water, grass, earth, rock), the
// matching collision mesh and the walkable triangles for the navigation mesh (the components it
// fills are added if missing). The same settings always give the same ground. Texture coordinates
// count metres across the ground (u along x, v along z). A `material`, when set, lends the ground
// its texture, tiling, mapping and gloss: the terrain draws with its own copy of it whose main
// colour is white, so the height and slope colours stay the ground's colour and the texture only
// shades them (paths, sand and rock still read). Without one the renderer's default surface draws.
class Terrain : public Platform::Component {
public:
    Platform::Vector2 size{200.0f, 200.0f};  // metres in x and z, centred on the object
    int resolution = 64;                     // cells per side
    int seed = 1;
    float heightScale = 12.0f;  // tallest hill over the base
    float featureSize = 60.0f;  // metres between the largest hills
    int octaves = 3;
    float baseHeight = 0.0f;
    float waterLevel = -100.0f;  // below this the ground counts as lake bed
    float lakeDepth = 3.0f;
    std::vector<TerrainFlat> flats;
    // Colours from the game's palette.
    Platform::Color sandColor{0.87f, 0.80f, 0.58f, 1.0f};
    Platform::Color grassColor{0.42f, 0.70f, 0.30f, 1.0f};
    Platform::Color highGrassColor{0.55f, 0.74f, 0.33f, 1.0f};
    Platform::Color earthColor{0.55f, 0.40f, 0.26f, 1.0f};
    Platform::Color rockColor{0.60f, 0.58f, 0.55f, 1.0f};
    Platform::Ref<Platform::Material> material;  // optional

    // The ground's height at a point of the terrain's space (no physics needed).
    float HeightAt(float x, float z) const;
    // Builds (again) from the current settings.
    void Generate();

    void OnCreate() override { Generate(); }
    // What the ground draws with: the copy of `material` (null without one).
    Platform::Material* drawnMaterial() const { return m_material.get(); }

private:
    float Noise(float x, float z) const;
    Platform::Color ColorFor(float height, float steepness) const;

    std::unique_ptr<Platform::Material> m_material;
};

}  // namespace Rampart
