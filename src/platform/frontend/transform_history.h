#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/scene/math.h"

namespace Platform {

class Transform;
class World;

// Where every drawn object was at the last two simulation steps, so that drawing can place it
// between them (the simulation runs at a fixed step, drawing at whatever rate the display has).
class TransformHistory {
public:
    // After each simulation step: the placements of every object with a mesh renderer or a camera.
    void Record(World& world);
    // The placement `blend` of the way from the previous step to the last one; the current
    // placement for an object that was not there at the previous step.
    Matrix4 Blended(const Transform& transform, float blend) const;
    std::size_t size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        Matrix4 previous{1.0f};
        Matrix4 current{1.0f};
        uint64_t step = 0;
    };
    void RecordTree(const class SceneObject& object);

    std::unordered_map<const Transform*, Entry> m_entries;
    uint64_t m_step = 0;
};

}  // namespace Platform
