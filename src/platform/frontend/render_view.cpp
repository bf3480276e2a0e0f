/*
 * Turns a camera, or the bounds of a whole scene, into the matrices, rectangle and planes that a
 * frame is drawn with. Both builders finish with a view matrix whose z is mirrored. They derive
 * position and forward so that these agree with that matrix.
 */
#include "platform/frontend/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/frontend/frame_scene.h"
#include "platform/frontend/transform_history.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace Platform {

RenderView RenderView::Of(const Camera& camera, const TransformHistory* history, float blend) {
    RenderView v;
    v.camera = &camera;
    const Rect r = camera.pixelRect();
    v.x = static_cast<int>(r.x);
    v.y = static_cast<int>(r.y);
    // A tiny rectangle truncates to 0, so each side is held at 1 or more.
    v.width = std::max(1, static_cast<int>(r.width));
    v.height = std::max(1, static_cast<int>(r.height));
    v.projection = camera.projectionMatrix();
    v.view = camera.worldToCameraMatrix();
    if (history) {
        Matrix4 m = history->Blended(*camera.transform(), blend);
        // Normalising the three axis columns strips scale from the view; column 3, the position,
        // is kept.
        for (int i = 0; i < 3; ++i)
            m[i] = Vector4(Math::Normalize(Vector3(m[i])), 0.0f);
        v.view = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(m);
    }
    const Matrix4 world = glm::inverse(v.view);
    v.position = Vector3(world[3]);
    // View space looks along -z. For an unrotated camera, column 2 of the inverse is (0, 0, -1),
    // so forward becomes (0, 0, 1).
    v.forward = -Vector3(world[2]);
    v.viewProjection = v.projection * v.view;
    v.nearPlane = camera.nearClipPlane;
    v.farPlane = camera.farClipPlane;
    v.orthographic = camera.orthographic;
    v.background = camera.backgroundColor;
    return v;
}

RenderView RenderView::Overview(const FrameScene& scene, int width, int height) {
    Bounds box(Vector3(0.0f), Vector3(20.0f));
    if (!scene.surfaces.empty()) {
        // Starting from the first centre with no size keeps the world origin out of the box.
        box = Bounds(scene.surfaces.front().centre, Vector3(0.0f));
        for (const SurfaceItem& s : scene.surfaces)
            box.Encapsulate(Bounds(s.centre, Vector3(s.radius * 2.0f)));
    }
    // Sphere bounds overstate flat things (a field): frame a little inside them.
    const float size = std::max(glm::length(box.extents) * 0.7f, 4.0f);
    RenderView v;
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    // At the smallest size, 4, the eye stands 5.6 away and the far plane lies at 132.
    v.focusDistance = size * 1.4f;
    v.position = box.center + Math::Normalize(Vector3(0.0f, 0.9f, -1.0f)) * v.focusDistance;
    v.forward = Math::Normalize(box.center - v.position);
    // The engine looks along +z; the graphics convention along -z.
    const Matrix4 placed = glm::translate(Matrix4(1.0f), v.position) *
                           glm::mat4_cast(Math::LookRotation(v.forward, Vector3(0.0f, 1.0f, 0.0f)));
    v.view = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placed);
    v.farPlane = size * 8.0f + 100.0f;
    v.projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(v.width) / static_cast<float>(v.height),
                         v.nearPlane, v.farPlane);
    v.viewProjection = v.projection * v.view;
    return v;
}

}  // namespace Platform
