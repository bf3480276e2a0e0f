#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/frame_scene.h"
#include "platform/frontend/gl_program.h"
#include "platform/frontend/label_occlusion.h"
#include "platform/frontend/mesh_cache.h"
#include "platform/frontend/render_view.h"
#include "platform/frontend/texture_cache.h"

namespace Platform {

class Palette;
class World;

struct RenderStats {
    int drawCalls = 0;
    int batches = 0;
    int surfacesDrawn = 0;
    int triangles = 0;
};

// Draws a gathered frame into the current framebuffer: for each camera (by depth; a stand-in
// view without one) the sky, the opaque surfaces in instanced batches (lit by the sun with its
// shadow map, the nearest pixel lights and the palette's ambient, fogged with distance), then
// transparent surfaces back to front, particles, trails and, when asked, the debug view of
// physics shapes, triggers and the navigation mesh. Surfaces show their material's main texture
// times its colour. The anchors of world text labels are depth-tested in the first view (see
// LabelOcclusion) so that the labels hidden behind geometry can be left out.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the programs and buffers (needs a current GL context). False after logging why.
    bool Initialise();

    void Render(const World& world, const FrameScene& scene, const Palette& palette, int width, int height,
                const TransformHistory* history, float blend);

    // The CPU half of a view: culls, sorts and batches the surfaces and fills the instance data
    // (what the benchmark measures without the driver).
    void Prepare(const FrameScene& scene, const RenderView& view, float shadowDistance);

    // The views of the last frame, in drawing order.
    const std::vector<RenderView>& views() const { return m_views; }
    const RenderStats& stats() const { return m_stats; }
    // The GL textures of texture assets, shared with whatever else draws in the window.
    TextureCache& textures() { return m_textures; }
    // Which world text labels the first view's geometry hides.
    const LabelOcclusion& labelOcclusion() const { return m_labels; }
    bool debugView = false;

private:
    struct Batch {
        const MeshCache::Entry* gpu = nullptr;
        const Material* material = nullptr;
        int subMesh = 0;
        int first = 0;  // into the instance matrices
        int count = 0;
        bool transparent = false;
    };
    struct FrameLights;

    void BuildBatches(const FrameScene& scene, const std::vector<uint32_t>& order, std::vector<Batch>& out,
                      bool shadowCasters);
    void Cull(const FrameScene& scene, const RenderView& view, std::vector<uint32_t>& out);
    void CullForShadow(const FrameScene& scene, const Vector3& centre, float radius,
                       std::vector<uint32_t>& out);
    void UploadInstances();
    void DrawBatches(const std::vector<Batch>& batches, bool transparent, bool shadowPass,
                     const Color& surface);
    void DrawShadowMap(const FrameScene& scene, const RenderView& view, const FrameLights& lights,
                       float shadowDistance);
    void DrawSky(const RenderView& view, const Palette& palette, const Color& fog);
    void DrawEffects(const FrameScene& scene, const RenderView& view);
    void DrawDebug(const FrameScene& scene, const RenderView& view);
    // Streams effect or line vertices into the effect buffer and readies the effect program.
    void UseEffectVertices(const std::vector<float>& vertices, const RenderView& view);
    void EnsureShadowMap();
    void EnsureTarget(int width, int height, int samples);

    GlProgram m_surface, m_shadow, m_sky, m_effect;
    MeshCache m_meshes;
    TextureCache m_textures;
    LabelOcclusion m_labels;
    GLuint m_instanceBuffer = 0;
    GLsizeiptr m_instanceCapacity = 0;
    GLuint m_effectVao = 0, m_effectBuffer = 0;
    GLsizeiptr m_effectCapacity = 0;
    GLuint m_skyVao = 0;
    GLuint m_shadowFbo = 0, m_shadowTexture = 0;
    static constexpr int k_ShadowSize = 2048;
    Matrix4 m_lightViewProjection{1.0f};
    bool m_shadowsOn = false;
    float m_shadowTexel = 1.0f / k_ShadowSize;
    // The multisampled target the scene is drawn into before it is resolved onto the screen.
    GLuint m_msaaFbo = 0, m_msaaColor = 0, m_msaaDepth = 0;
    int m_targetWidth = 0, m_targetHeight = 0, m_targetSamples = 0;

    std::vector<RenderView> m_views;
    std::vector<uint32_t> m_visible, m_shadowVisible;
    std::vector<Batch> m_batches, m_shadowBatches;
    std::vector<Matrix4> m_instances;
    std::vector<float> m_effectVertices;
    std::vector<float> m_lineVertices;
    std::vector<const LightItem*> m_pointLights;
    RenderStats m_stats;
    uint64_t m_frame = 0;
    bool m_ready = false;
};

}  // namespace Platform
