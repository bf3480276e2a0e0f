#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/math.h"

namespace Platform {

class Camera;
class Collider;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class TextLabel;
class TrailRenderer;
class TransformHistory;
class World;

// One submesh of a mesh renderer, placed for drawing.
struct SurfaceItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;  // null: the palette's surface colour
    int subMesh = 0;
    int layer = 0;
    Matrix4 model{1.0f};
    Vector3 centre{0.0f};  // of the world box, for culling and sorting
    float radius = 0.0f;
};

struct LightItem {
    const Light* light = nullptr;
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
};

struct PlacedItem {
    const void* component = nullptr;
    Matrix4 model{1.0f};
    int layer = 0;
};

// Everything a frame draws, gathered from the world in one walk of its active objects. The
// lists keep their capacity from frame to frame.
struct FrameScene {
    std::vector<SurfaceItem> surfaces;
    std::vector<LightItem> lights;
    std::vector<PlacedItem> particles;  // ParticleSystem
    std::vector<PlacedItem> trails;     // TrailRenderer
    std::vector<PlacedItem> labels;     // TextLabel
    std::vector<PlacedItem> colliders;  // Collider (the debug view)

    void Clear();
    // Gathers the world's drawables; placements come from the history blended by `blend`, or
    // from the transforms themselves without a history.
    void Gather(const World& world, const TransformHistory* history, float blend, bool withColliders);
};

}  // namespace Platform
