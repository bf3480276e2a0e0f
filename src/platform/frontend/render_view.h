#pragma once

#include "platform/scene/math.h"

namespace Platform {

class Camera;
class TransformHistory;
struct FrameScene;

// One camera's view of the frame, in pixels of the drawable.
struct RenderView {
    const Camera* camera = nullptr;  // null: the stand-in view of a scene without a camera
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    int x = 0, y = 0, width = 1, height = 1;
    float nearPlane = 0.3f, farPlane = 1000.0f;
    bool orthographic = false;
    float focusDistance = 0.0f;  // from the eye to what the stand-in view frames
    Color background{0.19f, 0.3f, 0.47f, 1.0f};

    // The camera's view, placed between the last two simulation steps when a history is given.
    static RenderView Of(const Camera& camera, const TransformHistory* history, float blend);
    // A scene without a camera is looked at from above and behind, framing everything it draws.
    static RenderView Overview(const FrameScene& scene, int width, int height);
};

}  // namespace Platform
