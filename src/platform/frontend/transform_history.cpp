#include "platform/frontend/transform_history.h"

#include <typeinfo>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

void TransformHistory::RecordTree(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (typeid(component) != typeid(MeshRenderer) && typeid(component) != typeid(Camera)) continue;
        const Transform* t = object.transform();
        const auto [it, added] = m_entries.try_emplace(t);
        Entry& e = it->second;
        const Matrix4& now = t->localToWorldMatrix();
        // Seen at the step before: blend from there; new or back from hiding: no blend.
        e.previous = !added && e.step + 1 == m_step ? e.current : now;
        e.current = now;
        e.step = m_step;
        break;
    }
    for (const auto& child : object.children())
        RecordTree(*child);
}

void TransformHistory::Record(World& world) {
    ++m_step;
    for (const auto& root : world.roots())
        RecordTree(*root);
    if (m_step % 240 == 0)
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.step + 2 < m_step ? m_entries.erase(it) : std::next(it);
}

Matrix4 TransformHistory::Blended(const Transform& transform, float blend) const {
    const auto it = m_entries.find(&transform);
    if (it == m_entries.end() || it->second.step != m_step) return transform.localToWorldMatrix();
    const Entry& e = it->second;
    if (blend >= 1.0f) return e.current;
    // Steps are a sixtieth of a second apart: a straight blend of the matrices is as good as a
    // decomposed one at that distance and far cheaper.
    return e.previous + (e.current - e.previous) * blend;
}

}  // namespace Platform
