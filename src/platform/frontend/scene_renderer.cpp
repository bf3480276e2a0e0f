/*
 * Draws one frame of a FrameScene with OpenGL, view by view. For each view, Prepare culls and
 * sorts the surfaces into batches over one shared instance array, UploadInstances sends that
 * array, and the passes then draw from it. The order is shadow map, sky, opaque surfaces, labels,
 * transparent surfaces, effects and debug lines. The shadow map is made for the first view and
 * reused by the rest. Each pass depends on the GL state left by the one before, so blending, depth
 * writes and face culling are put back after use. Initialise must succeed before Render draws
 * anything.
 */
#include "platform/frontend/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/frontend/palette.h"
#include "platform/frontend/shader_sources.h"
#include "platform/nav/nav_debug_view.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Sizes the light arrays that Render uploads and caps the light count from the quality settings.
constexpr int kMaxPixelLights = 8;
// 3 + 2 + 4 floats. PushEffectVertex writes them in this order and Initialise describes the same
// layout, so the three must change together.
constexpr int kEffectFloats = 9;  // position, uv, colour

// Six planes facing inwards, taken from a view-projection matrix, for testing bounding spheres in
// world space.
struct Frustum {
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4& m) {
        // GLM stores columns, so transposing makes t[i] the matrix's row i. A point is inside when
        // -w <= x <= w, and likewise for y and z, which gives one sum and one difference of rows
        // per axis.
        const Matrix4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // Dividing by the normal's length turns the plane equation into a distance in world units,
        // which Sphere needs to compare with a radius.
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    bool Sphere(const Vector3& c, float r) const {
        // A sphere is rejected only when it lies wholly behind one plane. One just outside a
        // corner of the frustum may still pass, which costs a draw but never loses a visible
        // surface.
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A surface without a material counts as opaque. Otherwise a render queue of 3000 or more, or an
// alpha below 0.999, makes it transparent. Sorting, batching and shadow casting all use this one
// test, so they agree on every surface.
bool IsTransparent(const Material* m, int colorId) {
    return m && (m->renderQueue >= 3000 || m->GetColor(colorId).a < 0.999f);
}

void PushEffectVertex(std::vector<float>& out, const Vector3& p, float u, float v, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

void PushLine(std::vector<float>& out, const Vector3& a, const Vector3& b, const Color& c) {
    PushEffectVertex(out, a, 0, 0, c);
    PushEffectVertex(out, b, 0, 0, c);
}

// Adds 24 lines of 15 degrees each, 48 vertices in all. u and v should be perpendicular unit
// vectors in local space. The matrix is applied to the finished points, so uneven scale turns the
// circle into the matching ellipse.
void PushCircle(std::vector<float>& out, const Matrix4& m, const Vector3& centre, const Vector3& u,
                const Vector3& v, float r, const Color& c) {
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = static_cast<float>(i) / kSegments * 2.0f * Math::kPi;
        const float a1 = static_cast<float>(i + 1) / kSegments * 2.0f * Math::kPi;
        const Vector3 p0 = centre + (u * std::cos(a0) + v * std::sin(a0)) * r;
        const Vector3 p1 = centre + (u * std::cos(a1) + v * std::sin(a1)) * r;
        PushLine(out, Vector3(m * Vector4(p0, 1.0f)), Vector3(m * Vector4(p1, 1.0f)), c);
    }
}

}  // namespace

// Chosen once per Render and shared by all of its views.
struct SceneRenderer::FrameLights {
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};  // the way its light travels
    Color sunColor = Color::Black();
    bool sunShadows = false;
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // The GL objects below are created only after Initialise's last failing step, so without
    // m_ready there are none to delete. The GL context must still be current here.
    if (!m_ready) return;
    glDeleteBuffers(1, &m_instanceBuffer);
    glDeleteBuffers(1, &m_effectBuffer);
    glDeleteVertexArrays(1, &m_effectVao);
    glDeleteVertexArrays(1, &m_skyVao);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTexture) glDeleteTextures(1, &m_shadowTexture);
    // A request for no size and no samples frees the multisampled target and creates no new one.
    EnsureTarget(0, 0, 0);
}

// Needs a current GL context. The first shader or label set that fails ends the chain and leaves
// m_ready false, which turns Render into a no-op.
bool SceneRenderer::Initialise() {
    using namespace ShaderSources;
    if (!m_surface.Build("surface", kSurfaceVertex, kSurfaceFragment) ||
        !m_shadow.Build("shadow", kShadowVertex, kShadowFragment) ||
        !m_sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !m_effect.Build("effect", kEffectVertex, kEffectFragment) || !m_labels.Initialise())
        return false;
    glGenBuffers(1, &m_instanceBuffer);
    // This vertex array gets no attributes. DrawSky binds it because a core profile refuses to
    // draw without one.
    glGenVertexArrays(1, &m_skyVao);
    glGenVertexArrays(1, &m_effectVao);
    glGenBuffers(1, &m_effectBuffer);
    glBindVertexArray(m_effectVao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the effect buffer
    // is bound first. A vertex takes 36 bytes, with position at 0, uv at 12 and colour at 20.
    // Replacing the buffer's storage later leaves this setup valid.
    glBindBuffer(GL_ARRAY_BUFFER, m_effectBuffer);
    const GLsizei stride = kEffectFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    m_ready = true;
    return true;
}

// Runs in full only once, when the first shadow is needed; a renderer that casts none never pays
// for the texture.
void SceneRenderer::EnsureShadowMap() {
    if (m_shadowFbo) return;
    glGenTextures(1, &m_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, k_ShadowSize, k_ShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a depth comparison instead of the depth. With linear
    // filtering the card can blend neighbouring results, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
    // The framebuffer has depth only, so colour reads and writes are switched off to keep it
    // complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Keeps the multisampled colour and depth buffers matched to the requested size and sample count.
// When m_msaaFbo ends up 0, Render binds framebuffer 0 and so draws straight into the window.
void SceneRenderer::EnsureTarget(int width, int height, int samples) {
    if (width == m_targetWidth && height == m_targetHeight && samples == m_targetSamples) return;
    if (m_msaaFbo) {
        glDeleteFramebuffers(1, &m_msaaFbo);
        glDeleteRenderbuffers(1, &m_msaaColor);
        glDeleteRenderbuffers(1, &m_msaaDepth);
        m_msaaFbo = m_msaaColor = m_msaaDepth = 0;
    }
    // The request is stored before any early return, and unclamped. A request for 8 samples on a
    // card that offers 4 is remembered as 8, so the next frame matches and does not rebuild the
    // target or repeat the warning.
    m_targetWidth = width;
    m_targetHeight = height;
    m_targetSamples = samples;
    if (samples <= 1 || width <= 0 || height <= 0) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    if (samples <= 1) return;
    glGenFramebuffers(1, &m_msaaFbo);
    glGenRenderbuffers(1, &m_msaaColor);
    glGenRenderbuffers(1, &m_msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
    // On failure everything is released and the names are zeroed, so drawing goes on without
    // anti-aliasing until the size or sample count changes.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("[RENDER] Anti-aliasing is not available here; drawing without it");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_msaaFbo);
        glDeleteRenderbuffers(1, &m_msaaColor);
        glDeleteRenderbuffers(1, &m_msaaDepth);
        m_msaaFbo = m_msaaColor = m_msaaDepth = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills out with the indices of the surfaces this view may show, in scene order. Layer mask,
// frustum and layer distance are tested in turn, cheapest first.
void SceneRenderer::Cull(const FrameScene& scene, const RenderView& view, std::vector<uint32_t>& out) {
    out.clear();
    const Frustum frustum(view.viewProjection);
    const uint32_t mask = view.camera ? view.camera->cullingMask.value : ~0u;
    for (uint32_t i = 0; i < scene.surfaces.size(); ++i) {
        const SurfaceItem& s = scene.surfaces[i];
        // Masking with 31 keeps the shift within the 32 bits of the mask.
        if (!(mask & (1u << (s.layer & 31)))) continue;
        if (!frustum.Sphere(s.centre, s.radius)) continue;
        if (view.camera) {
            const float limit = view.camera->CullDistance(s.layer);
            // A limit of 0 or less means the layer has no distance limit.
            if (limit > 0.0f) {
                const Vector3 d = s.centre - view.position;
                const float distance =
                    view.camera->layerCullSpherical ? glm::length(d) : glm::dot(d, view.forward);
                // A surface goes only when its nearest point is past the limit. With limit 50 and
                // radius 3, a distance of 52 is kept (49) and 54 is dropped (51).
                if (distance - s.radius > limit) continue;
            }
        }
        out.push_back(i);
    }
}

// Leaves out the frustum and the layer mask, since an object outside the picture can still throw
// its shadow into it. Any sphere that touches the shadow sphere stays.
void SceneRenderer::CullForShadow(const FrameScene& scene, const Vector3& centre, float radius,
                                  std::vector<uint32_t>& out) {
    out.clear();
    for (uint32_t i = 0; i < scene.surfaces.size(); ++i) {
        const SurfaceItem& s = scene.surfaces[i];
        if (glm::length(s.centre - centre) - s.radius > radius) continue;
        out.push_back(i);
    }
}

// Turns an ordered index list into draw calls by merging neighbours with the same mesh, material
// and submesh. Only adjacent surfaces merge, so the result is as good as the sort that came
// before.
void SceneRenderer::BuildBatches(const FrameScene& scene, const std::vector<uint32_t>& order,
                                 std::vector<Batch>& out, bool shadowCasters) {
    // The property id is looked up once and kept for the life of the program.
    static const int colorId = Shader::PropertyToID(Material::k_ColorProperty);
    out.clear();
    const Batch* open = nullptr;
    const Mesh* openMesh = nullptr;
    for (uint32_t index : order) {
        const SurfaceItem& s = scene.surfaces[index];
        const bool transparent = IsTransparent(s.material, colorId);
        if (shadowCasters && transparent) continue;
        // A transparent surface always gets a batch of its own, since merging could break the
        // far-to-near order.
        const bool same = open && openMesh == s.mesh && open->material == s.material &&
                          open->subMesh == s.subMesh && !transparent && !open->transparent;
        if (!same) {
            const MeshCache::Entry* gpu = m_meshes.Get(*s.mesh, m_frame);
            // A mesh with nothing to draw is skipped before its matrix is pushed, so the instances
            // of the open batch stay contiguous.
            if (!gpu) continue;
            Batch b;
            // The batch holds a pointer into the mesh cache. An unordered_map does not move its
            // entries when others are added, and Render sweeps the cache only after all views are
            // drawn.
            b.gpu = gpu;
            b.material = s.material;
            b.subMesh = s.subMesh;
            // A batch owns the matrices from first up to first + count, so its instances must be
            // pushed one after another without others in between.
            b.first = static_cast<int>(m_instances.size());
            b.transparent = transparent;
            out.push_back(b);
            open = &out.back();
            openMesh = s.mesh;
        }
        m_instances.push_back(s.model);
        ++out.back().count;
    }
}

// Builds the visible and the shadow batches for one view. A shadowDistance of 0 leaves the shadow
// list empty. The counter advances once per view, so two cameras move it on by two each frame.
void SceneRenderer::Prepare(const FrameScene& scene, const RenderView& view, float shadowDistance) {
    ++m_frame;
    m_instances.clear();
    Cull(scene, view, m_visible);
    // Opaque surfaces grouped by material and mesh so that repeats draw in one call; transparent
    // ones from far to near.
    const auto& s = scene.surfaces;
    static const int colorId = Shader::PropertyToID(Material::k_ColorProperty);
    auto byState = [&](uint32_t a, uint32_t b) {
        const SurfaceItem &x = s[a], &y = s[b];
        const bool tx = IsTransparent(x.material, colorId), ty = IsTransparent(y.material, colorId);
        // Opaque sorts before transparent: the result is true only when b is the transparent one.
        if (tx != ty) return ty;
        if (tx) {
            const float dx = glm::dot(x.centre - view.position, view.forward);
            const float dy = glm::dot(y.centre - view.position, view.forward);
            // Blending needs what lies behind to be drawn first, so the greater depth along the
            // view direction comes first.
            return dx > dy;
        }
        // The pointer order has no meaning of its own; it only brings equal materials and meshes
        // next to each other for BuildBatches.
        if (x.material != y.material) return x.material < y.material;
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        return x.subMesh < y.subMesh;
    };
    std::sort(m_visible.begin(), m_visible.end(), byState);
    BuildBatches(scene, m_visible, m_batches, false);
    m_shadowBatches.clear();
    if (shadowDistance > 0.0f) {
        // The shadowed area is a sphere ahead of the eye. For a distance of 40 its centre is 20 in
        // front and its radius is 29. DrawShadowMap computes the same centre and radius, so the
        // two places must stay in step.
        const Vector3 centre = view.position + view.forward * (shadowDistance * 0.5f);
        CullForShadow(scene, centre, shadowDistance * 0.6f + 5.0f, m_shadowVisible);
        // Material is left out of this sort, which lets surfaces of different materials share one
        // shadow draw.
        std::sort(m_shadowVisible.begin(), m_shadowVisible.end(), [&](uint32_t a, uint32_t b) {
            if (s[a].mesh != s[b].mesh) return s[a].mesh < s[b].mesh;
            return s[a].subMesh < s[b].subMesh;
        });
        // Shadows care about shape only: one batch per mesh whatever the material.
        for (uint32_t index : m_shadowVisible) {
            const SurfaceItem& item = s[index];
            if (IsTransparent(item.material, colorId)) continue;
            Batch* last = m_shadowBatches.empty() ? nullptr : &m_shadowBatches.back();
            if (!last || last->gpu->mesh.Get() != item.mesh || last->subMesh != item.subMesh) {
                const MeshCache::Entry* gpu = m_meshes.Get(*item.mesh, m_frame);
                if (!gpu) continue;
                Batch b;
                b.gpu = gpu;
                b.subMesh = item.subMesh;
                // Shadow matrices follow the visible ones in the same array, so one upload serves
                // both passes.
                b.first = static_cast<int>(m_instances.size());
                m_shadowBatches.push_back(b);
                last = &m_shadowBatches.back();
            }
            m_instances.push_back(item.model);
            ++last->count;
        }
    }
}

// Must run after Prepare and before any batch is drawn, as the batches refer to positions in this
// buffer.
void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(m_instances.size() * sizeof(Matrix4));
    if (bytes > m_instanceCapacity) {
        // Growing to at least double keeps regrowth rare. With room for 100 matrices (6400 bytes),
        // a need for 101 gives 12800 bytes.
        m_instanceCapacity = std::max<GLsizeiptr>(bytes, m_instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for storage again with no data lets the driver hand out a fresh block, so it need
        // not wait for draws still reading the old one.
        glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());
}

// Draws one list with one instanced call per batch. The caller has the matching program in use,
// because the uniforms go to the current one. The shadow pass ignores the transparent argument and
// sets no material values.
void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, bool transparent, bool shadowPass,
                                const Color& surface) {
    static const int colorId = Shader::PropertyToID(Material::k_ColorProperty);
    static const int emissionId = Shader::PropertyToID("_EmissionColor");
    static const int tilingId = Shader::PropertyToID(TextureMapping::k_TilingProperty);
    static const int boxId = Shader::PropertyToID(TextureMapping::k_BoxMappingProperty);
    const GlProgram& program = shadowPass ? m_shadow : m_surface;
    const GLint colorAt = program.Location("uColor");
    const GLint emissionAt = program.Location("uEmission");
    const GLint tilingAt = program.Location("uTiling");
    const GLint boxAt = program.Location("uBoxMapping");
    if (!shadowPass) {
        // Surface textures go on unit 1 because Render keeps the shadow map on unit 0.
        SetUniform(program.Location("uMainTexture"), 1);
        glActiveTexture(GL_TEXTURE1);
    }
    for (const Batch& b : batches) {
        if (!shadowPass && b.transparent != transparent) continue;
        if (!shadowPass) {
            const Material* m = b.material;
            SetUniform(colorAt, m ? m->GetColor(colorId) : surface);
            SetUniform(emissionAt, m ? Rgb(m->GetColor(emissionId)) : Vector3(0.0f));
            glBindTexture(GL_TEXTURE_2D, m_textures.Acquire(m ? m->mainTexture().Get() : nullptr));
            Vector4 tiling = m ? m->GetVector(tilingId) : Vector4(0.0f);
            // A tiling of zero in both directions is treated as unset and becomes 1 by 1, with the
            // offset in z and w kept: (0, 0, 0.5, 0) turns into (1, 1, 0.5, 0).
            if (tiling.x == 0.0f && tiling.y == 0.0f) tiling = Vector4(1.0f, 1.0f, tiling.z, tiling.w);
            SetUniform(tilingAt, tiling);
            // Box mapping applies when the mesh has no uv at all, or when the material asks for it
            // with a value of 0.5 or more.
            SetUniform(boxAt, !b.gpu->hasUv || (m && m->GetFloat(boxId) >= 0.5f) ? 1 : 0);
        }
        glBindVertexArray(b.gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // A matrix attribute fills four slots, 3 to 6, one per column. They are pointed afresh at
        // each batch's first matrix: for first = 10 the columns start at bytes 640, 656, 672 and
        // 688.
        for (int i = 0; i < 4; ++i)
            glVertexAttribPointer(
                3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                reinterpret_cast<const void*>(b.first * sizeof(Matrix4) + i * sizeof(Vector4)));
        int start = 0, count = b.gpu->indexCount;
        // A mesh without submeshes is drawn whole. Otherwise the batch draws its own index range,
        // and a submesh number past the end is skipped.
        if (!b.gpu->subMeshes.empty()) {
            if (b.subMesh >= static_cast<int>(b.gpu->subMeshes.size())) continue;
            start = b.gpu->subMeshes[static_cast<std::size_t>(b.subMesh)].indexStart;
            count = b.gpu->subMeshes[static_cast<std::size_t>(b.subMesh)].indexCount;
        }
        if (count <= 0) continue;
        // GL takes the start as a byte offset into the index buffer, so index 300 becomes 1200.
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<std::size_t>(start) * sizeof(int)),
                                b.count);
        ++m_stats.drawCalls;
        // Shadow draws count as draw calls only; the other figures describe the visible picture. A
        // mesh of 36 indices drawn 10 times adds 120 triangles.
        if (!shadowPass) {
            ++m_stats.batches;
            m_stats.surfacesDrawn += b.count;
            m_stats.triangles += count / 3 * b.count;
        }
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

// Renders the shadow batches from the sun's direction. The flag is cleared first, so every early
// return leaves the surface shader with shadows off.
void SceneRenderer::DrawShadowMap(const FrameScene&, const RenderView& view, const FrameLights& lights,
                                  float shadowDistance) {
    m_shadowsOn = false;
    if (!lights.sunShadows || shadowDistance <= 0.0f || m_shadowBatches.empty()) return;
    EnsureShadowMap();
    const Vector3 dir = lights.sunDirection;
    const float radius = shadowDistance * 0.6f + 5.0f;
    const Vector3 centre = view.position + view.forward * (shadowDistance * 0.5f);
    // lookAt breaks down when the up vector is parallel to the view direction, so a nearly
    // vertical sun uses the z axis instead.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The light looks out from the origin, so this matrix depends on the sun's direction alone.
    // That keeps the texel grid used for snapping fixed while the camera moves.
    const Matrix4 rotation = glm::lookAt(Vector3(0.0f), dir, up);
    Vector3 c = Vector3(rotation * Vector4(centre, 1.0f));
    // Snap to whole shadow texels so the shadows do not shimmer as the camera moves.
    const float texel = 2.0f * radius / k_ShadowSize;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // ortho takes near and far as distances along -z, hence the negated c.z. With c.z = -10 and
    // radius 29 they are -77 and 97; a negative near plane is valid in a parallel projection.
    const Matrix4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                          -c.z - radius * 3.0f, -c.z + radius * 3.0f);
    m_lightViewProjection = projection * rotation;
    m_shadowTexel = 1.0f / k_ShadowSize;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, k_ShadowSize, k_ShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides of every triangle cast a shadow, so thin or open meshes do too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    m_shadow.Use();
    SetUniform(m_shadow.Location("uLightViewProjection"), m_lightViewProjection);
    DrawBatches(m_shadowBatches, false, true, Color::White());
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_shadowsOn = true;
}

// An orthographic view gets no sky and keeps its clear colour.
void SceneRenderer::DrawSky(const RenderView& view, const Palette& palette, const Color& fog) {
    if (view.orthographic) return;
    // The sky writes no depth, so every surface drawn later can cover it. The looser depth test
    // also accepts a sky at exactly the cleared depth; both settings are put back at the end.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    m_sky.Use();
    SetUniform(m_sky.Location("uInverseViewProjection"), glm::inverse(view.viewProjection));
    SetUniform(m_sky.Location("uSkyTop"), Rgb(palette.skyTop));
    SetUniform(m_sky.Location("uSkyHorizon"), Rgb(palette.skyHorizon));
    SetUniform(m_sky.Location("uFogColor"), Rgb(fog));
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Uploads the vertices and leaves the effect program and vertex array in place, so the caller can
// set uRound and draw. Both callers return early when they have no vertices.
void SceneRenderer::UseEffectVertices(const std::vector<float>& vertices, const RenderView& view) {
    glBindVertexArray(m_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_effectBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(float));
    if (bytes > m_effectCapacity) m_effectCapacity = std::max<GLsizeiptr>(bytes, m_effectCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, m_effectCapacity, nullptr, GL_STREAM_DRAW);  // orphaned each time
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    m_effect.Use();
    SetUniform(m_effect.Location("uViewProjection"), view.viewProjection);
}

// Builds particles and trails on the CPU as world-space triangles, then draws them from one buffer
// in two calls. It expects face culling to be off, as the triangles may face either way.
void SceneRenderer::DrawEffects(const FrameScene& scene, const RenderView& view) {
    static const int colorId = Shader::PropertyToID(Material::k_ColorProperty);
    m_effectVertices.clear();
    const Matrix4 cameraWorld = glm::inverse(view.view);
    // The first two columns of the camera's world matrix are its right and up axes, which turn
    // each particle quad to face the view.
    const Vector3 right = Vector3(cameraWorld[0]);
    const Vector3 up = Vector3(cameraWorld[1]);
    for (const PlacedItem& item : scene.particles) {
        const auto& system = *static_cast<const ParticleSystem*>(item.component);
        const Material* m = system.material.Get();
        const Color tint = m ? m->GetColor(colorId) : Color::White();
        const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
        for (const Particle& p : system.particles()) {
            // Particles simulated in local space follow their object's matrix; the others already
            // hold world positions.
            const Vector3 at = local ? Vector3(item.model * Vector4(p.position, 1.0f)) : p.position;
            const float h = p.size * 0.5f;
            const Color c = Multiply(p.color, tint);
            // The corners run a, b, d, e around the quad and are sent as triangles a-b-d and
            // a-d-e, six vertices per particle.
            const Vector3 a = at - right * h - up * h, b = at + right * h - up * h;
            const Vector3 d = at + right * h + up * h, e = at - right * h + up * h;
            PushEffectVertex(m_effectVertices, a, 0, 0, c);
            PushEffectVertex(m_effectVertices, b, 1, 0, c);
            PushEffectVertex(m_effectVertices, d, 1, 1, c);
            PushEffectVertex(m_effectVertices, a, 0, 0, c);
            PushEffectVertex(m_effectVertices, d, 1, 1, c);
            PushEffectVertex(m_effectVertices, e, 0, 1, c);
        }
    }
    // Marks where particles end and trails begin in the buffer, because the two are drawn with
    // different uRound values.
    const std::size_t particleVertices = m_effectVertices.size() / kEffectFloats;
    for (const PlacedItem& item : scene.trails) {
        const auto& trail = *static_cast<const TrailRenderer*>(item.component);
        const auto points = trail.points();
        if (points.empty()) continue;
        const Material* m = trail.sharedMaterial();
        const Color tint = m ? m->GetColor(colorId) : Color::White();
        const Vector3 head = Vector3(item.model[3]);
        // One point more than is stored: the object's present position closes the trail, so it
        // reaches the object between recorded points.
        const int n = static_cast<int>(points.size()) + 1;
        auto pointAt = [&](int i) { return i < n - 1 ? points[static_cast<std::size_t>(i)].position : head; };
        Vector3 lastLeft{0.0f}, lastRight{0.0f};
        Color lastColor;
        for (int i = 0; i < n; ++i) {
            const Vector3 p = pointAt(i);
            // The direction at a point runs from its previous to its next neighbour. Clamping the
            // indices makes the two ends use the single segment they have.
            const Vector3 along = pointAt(std::min(i + 1, n - 1)) - pointAt(std::max(i - 1, 0));
            // A vector perpendicular to both the trail and the line to the eye makes the ribbon
            // face the camera. Where the cross product vanishes, for repeated points or a trail
            // seen end-on, the camera's right axis stands in.
            Vector3 side = glm::cross(along, view.position - p);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : right;
            // The oldest point is the end of the trail, the object itself its start.
            const float t = n > 1 ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * t;
            const Color c = Multiply(Math::Lerp(trail.startColor, trail.endColor, t), tint);
            const Vector3 l = p - side * (width * 0.5f), r = p + side * (width * 0.5f);
            // Each point after the first closes a quad with the edge before it, so three stored
            // points plus the head give three quads, or 18 vertices.
            if (i > 0) {
                PushEffectVertex(m_effectVertices, lastLeft, 0.5f, 0, lastColor);
                PushEffectVertex(m_effectVertices, lastRight, 0.5f, 0, lastColor);
                PushEffectVertex(m_effectVertices, r, 0.5f, 0, c);
                PushEffectVertex(m_effectVertices, lastLeft, 0.5f, 0, lastColor);
                PushEffectVertex(m_effectVertices, r, 0.5f, 0, c);
                PushEffectVertex(m_effectVertices, l, 0.5f, 0, c);
            }
            lastLeft = l;
            lastRight = r;
            lastColor = c;
        }
    }
    const std::size_t total = m_effectVertices.size() / kEffectFloats;
    if (total == 0) return;
    UseEffectVertices(m_effectVertices, view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solid surfaces hide effects, but effects write no depth and so
    // do not cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (particleVertices > 0) {
        SetUniform(m_effect.Location("uRound"), 1);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices));
        ++m_stats.drawCalls;
    }
    if (total > particleVertices) {
        SetUniform(m_effect.Location("uRound"), 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(particleVertices),
                     static_cast<GLsizei>(total - particleVertices));
        ++m_stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Collects outlines for colliders and navigation edges as world-space line pairs, then draws them
// in one call. Triggers are orange and solid colliders green.
void SceneRenderer::DrawDebug(const FrameScene& scene, const RenderView& view) {
    m_lineVertices.clear();
    const Color solid(0.35f, 1.0f, 0.45f, 1.0f), trigger(1.0f, 0.65f, 0.2f, 1.0f);
    for (const PlacedItem& item : scene.colliders) {
        const auto* collider = static_cast<const Collider*>(item.component);
        const Color c = collider->isTrigger() ? trigger : solid;
        const Matrix4& m = item.model;
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            const Vector3 h = box->size() * 0.5f, o = box->center();
            Vector3 corner[8];
            // The bits of i choose the sign on each axis: 5 is binary 101, so corner 5 lies at +x,
            // -y, +z.
            for (int i = 0; i < 8; ++i)
                corner[i] = Vector3(
                    m *
                    Vector4(o + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1.0f));
            // Each edge joins two corners whose numbers differ in a single bit, four edges per
            // axis.
            static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
            for (const auto& e : kEdges)
                PushLine(m_lineVertices, corner[e[0]], corner[e[1]], c);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            const Vector3 o = sphere->center();
            const float r = sphere->radius();
            PushCircle(m_lineVertices, m, o, {1, 0, 0}, {0, 1, 0}, r, c);
            PushCircle(m_lineVertices, m, o, {1, 0, 0}, {0, 0, 1}, r, c);
            PushCircle(m_lineVertices, m, o, {0, 1, 0}, {0, 0, 1}, r, c);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            const Vector3 o = capsule->center();
            const float r = capsule->radius();
            // Half the length of the straight part along local y. Height 2 with radius 0.5 gives
            // 0.5, and a capsule shorter than its diameter gives 0 and is drawn as a sphere.
            const float half = std::max(capsule->height() * 0.5f - r, 0.0f);
            for (float y : {-half, half}) {
                PushCircle(m_lineVertices, m, o + Vector3(0, y, 0), {1, 0, 0}, {0, 0, 1}, r, c);
                PushCircle(m_lineVertices, m, o + Vector3(0, y, 0), {1, 0, 0}, {0, 1, 0}, r, c);
            }
            for (const Vector3& side :
                 {Vector3(r, 0, 0), Vector3(-r, 0, 0), Vector3(0, 0, r), Vector3(0, 0, -r)})
                PushLine(m_lineVertices, Vector3(m * Vector4(o + side + Vector3(0, -half, 0), 1.0f)),
                         Vector3(m * Vector4(o + side + Vector3(0, half, 0), 1.0f)), c);
        } else {
            // Mesh colliders and others: their box is enough for a debug view.
            const Vector3 p = Vector3(m[3]);
            // These colliders are marked by a cross one unit wide in x and z at the object's
            // position, whatever their real size.
            PushLine(m_lineVertices, p - Vector3(0.5f, 0, 0), p + Vector3(0.5f, 0, 0), c);
            PushLine(m_lineVertices, p - Vector3(0, 0, 0.5f), p + Vector3(0, 0, 0.5f), c);
        }
    }
    if (const NavMeshDebugView* nav = NavMesh::debugView()) {
        const Color edge(0.3f, 0.75f, 1.0f, 1.0f);
        // Raised a little so that the lines do not flicker against ground at the same height.
        const Vector3 lift(0.0f, 0.05f, 0.0f);
        // Edges are pairs of vertex indices; the bound skips a last index without a partner.
        for (std::size_t i = 0; i + 1 < nav->edges.size(); i += 2)
            PushLine(m_lineVertices, nav->vertices[nav->edges[i]] + lift,
                     nav->vertices[nav->edges[i + 1]] + lift, edge);
    }
    if (m_lineVertices.empty()) return;
    UseEffectVertices(m_lineVertices, view);
    SetUniform(m_effect.Location("uRound"), 0);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_lineVertices.size() / kEffectFloats));
    ++m_stats.drawCalls;
    glBindVertexArray(0);
}

// Draws the whole frame and leaves the window's framebuffer bound with a full-size viewport.
void SceneRenderer::Render(const World& world, const FrameScene& scene, const Palette& palette, int width,
                           int height, const TransformHistory* history, float blend) {
    m_stats = {};
    if (!m_ready) return;
    // Views: every enabled camera by depth, else a stand-in overview.
    m_views.clear();
    for (Camera* c : Camera::allCameras())
        m_views.push_back(RenderView::Of(*c, history, blend));
    // By depth, keeping the enable order among equals (an insertion sort: there are few cameras,
    // and std::stable_sort would allocate a buffer every frame).
    for (std::size_t i = 1; i < m_views.size(); ++i)
        for (std::size_t j = i; j > 0 && m_views[j].camera->depth < m_views[j - 1].camera->depth; --j)
            std::swap(m_views[j], m_views[j - 1]);
    // Added only after the sort, because the sort reads camera->depth and the overview has no
    // camera.
    if (m_views.empty()) m_views.push_back(RenderView::Overview(scene, width, height));

    const QualityLevels* quality = world.FindSystem<QualityLevels>();
    // Without quality settings a frame gets shadows to 40 units, one pixel light and no
    // anti-aliasing.
    const float shadowDistance = quality ? quality->current().shadowDistance : 40.0f;
    const int pixelLights = std::min(kMaxPixelLights, quality ? quality->current().pixelLightCount : 1);
    const int samples = quality ? quality->antiAliasing() : 0;

    // The brightest directional light is the sun. A scene without one is lit by a stand-in sun
    // from the palette's side of the sky, so that nothing is drawn flat and dark.
    FrameLights lights;
    const LightItem* sun = nullptr;
    // The strict comparison keeps the first light when two are equally bright.
    for (const LightItem& l : scene.lights)
        if (l.light->type == LightType::Directional && (!sun || l.light->intensity > sun->light->intensity))
            sun = &l;
    if (sun) {
        lights.sunDirection = Math::Normalize(sun->direction);
        lights.sunColor = Multiply(sun->light->effectiveColor(), palette.sunTint);
        lights.sunShadows = sun->light->shadows != LightShadows::None;
    } else {
        lights.sunDirection = Math::Euler(palette.standInSun) * Vector3(0.0f, 0.0f, 1.0f);
        lights.sunColor = palette.sunTint;
        lights.sunShadows = true;
    }

    EnsureTarget(width, height, samples);
    glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // The scissor box also clips glClear, so it has to be off while the shadow map is cleared.
    glDisable(GL_SCISSOR_TEST);

    // Shader globals may set the fog and ambient a scene wants.
    const ShaderGlobals* globals = world.FindSystem<ShaderGlobals>();
    // A value set in the globals wins over the palette; a missing system or an unset name gives
    // the palette's own.
    auto globalColor = [&](const char* name, const Color& fallback) {
        const int id = Shader::PropertyToID(name);
        return globals && globals->Has(id) ? globals->GetColor(id) : fallback;
    };
    auto globalFloat = [&](const char* name, float fallback) {
        const int id = Shader::PropertyToID(name);
        return globals && globals->Has(id) ? globals->GetFloat(id) : fallback;
    };
    const Color fogColor = globalColor("_FogColor", palette.fogColor);
    const Color ambientSky = globalColor("_AmbientSkyColor", palette.ambientSky);
    const Color ambientGround = globalColor("_AmbientGroundColor", palette.ambientGround);

    bool first = true;
    for (const RenderView& view : m_views) {
        // Only the first view gets a shadow distance. Later views find m_shadowsOn, the map and
        // its matrix as the first one left them.
        Prepare(scene, view, first ? shadowDistance : 0.0f);
        UploadInstances();
        // Comes after the upload, as it draws from the instance buffer. It also changes
        // framebuffer and viewport, so both are set again right after it.
        if (first) DrawShadowMap(scene, view, lights, shadowDistance);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFbo);
        glViewport(view.x, view.y, view.width, view.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
        // Later views clear depth alone, within their own scissor rectangle, so they draw over the
        // picture so far without being hidden by it.
        glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
        DrawSky(view, palette, fogColor);

        m_surface.Use();
        SetUniform(m_surface.Location("uViewProjection"), view.viewProjection);
        SetUniform(m_surface.Location("uLightViewProjection"), m_lightViewProjection);
        SetUniform(m_surface.Location("uCameraPosition"), view.position);
        SetUniform(m_surface.Location("uSunDirection"), lights.sunDirection);
        SetUniform(m_surface.Location("uSunColor"), Rgb(lights.sunColor));
        SetUniform(m_surface.Location("uAmbientSky"), Rgb(ambientSky));
        SetUniform(m_surface.Location("uAmbientGround"), Rgb(ambientGround));
        SetUniform(m_surface.Location("uShadows"), m_shadowsOn ? 1 : 0);
        SetUniform(m_surface.Location("uShadowStrength"), palette.shadowStrength);
        SetUniform(m_surface.Location("uShadowTexel"), m_shadowTexel);
        SetUniform(m_surface.Location("uMinimumBrightness"), palette.minimumBrightness);
        SetUniform(m_surface.Location("uFogColor"), Rgb(fogColor));
        // Fog is full just before the far plane, which hides the cut there. With the palette's 60
        // and 260, a far plane of 1000 changes nothing, while one of 50 gives an end of 49 and a
        // start of 44.1.
        float fogEnd = std::min(globalFloat("_FogEnd", palette.fogEnd), view.farPlane * 0.98f);
        float fogStart = std::min(globalFloat("_FogStart", palette.fogStart), fogEnd * 0.9f);
        // The stand-in overview looks from far away: its fog starts beyond what it frames.
        if (!view.camera) {
            // For a focus distance of 100 the fog starts at 150 or beyond and ends at 300 or
            // beyond.
            fogStart = std::max(fogStart, view.focusDistance * 1.5f);
            fogEnd = std::max(fogEnd, fogStart * 2.0f);
        }
        SetUniform(m_surface.Location("uFog"), Vector2(fogStart, fogEnd));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        SetUniform(m_surface.Location("uShadowMap"), 0);

        // The pixel lights nearest the camera.
        m_pointLights.clear();
        for (const LightItem& l : scene.lights)
            if (l.light->type != LightType::Directional) m_pointLights.push_back(&l);
        // Lights are ranked by the distance to the edge of their range, not to their centre. A
        // light 15 away with range 10 scores 5 and comes before one 9 away with range 2, which
        // scores 7.
        std::sort(m_pointLights.begin(), m_pointLights.end(), [&](const LightItem* a, const LightItem* b) {
            return glm::length(a->position - view.position) - a->light->range <
                   glm::length(b->position - view.position) - b->light->range;
        });
        const int count = std::min(pixelLights, static_cast<int>(m_pointLights.size()));
        // Unused slots stay zero; the full arrays are uploaded each time and uLightCount tells how
        // many are filled.
        std::array<Vector4, kMaxPixelLights> positions{}, directions{};
        std::array<Vector3, kMaxPixelLights> colors{};
        for (int i = 0; i < count; ++i) {
            const LightItem& l = *m_pointLights[static_cast<std::size_t>(i)];
            positions[i] = Vector4(l.position, l.light->range);
            // The fourth component holds the cosine of half the cone, 0.866 for a spot angle of
            // 60. Other lights get -2, which is below every cosine and so marks a light without a
            // cone.
            directions[i] = Vector4(Math::Normalize(l.direction),
                                    l.light->type == LightType::Spot
                                        ? std::cos(l.light->spotAngle * 0.5f * Math::kDeg2Rad)
                                        : -2.0f);
            colors[i] = Rgb(l.light->effectiveColor());
        }
        SetUniform(m_surface.Location("uLightCount"), count);
        glUniform4fv(m_surface.Location("uLightPosition"), kMaxPixelLights, &positions[0].x);
        glUniform4fv(m_surface.Location("uLightDirection"), kMaxPixelLights, &directions[0].x);
        glUniform3fv(m_surface.Location("uLightColor"), kMaxPixelLights, &colors[0].x);

        glEnable(GL_CULL_FACE);
        // Triangles that run clockwise on screen count as front faces, the opposite of GL's
        // default.
        glFrontFace(GL_CW);
        DrawBatches(m_batches, false, false, palette.surface);
        if (first) {
            // Called once the opaque surfaces have written their depth and before anything is
            // blended. It runs for the first view only, and its result is added to the draw calls.
            m_stats.drawCalls += m_labels.Test(scene.labels, view);
            // DrawBatches sets uniforms on the current program, so the surface program is selected
            // again after the label step.
            m_surface.Use();
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so those behind
        // one another all contribute.
        glDepthMask(GL_FALSE);
        DrawBatches(m_batches, true, false, palette.surface);
        // Must be restored before the next view, since glClear leaves depth untouched while depth
        // writes are off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        DrawEffects(scene, view);
        if (debugView) DrawDebug(scene, view);
        first = false;
    }
    // The scissor test would also clip the blit below to the last view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    if (m_msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Resolves the samples into the window. Source and target rectangles have the same size,
        // which GL requires for a multisampled blit.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Sweeping comes last, when no batch will be drawn again before Prepare rebuilds the lists, so
    // entries can be freed. The counter advances per view, so more cameras bring the sweep round
    // sooner.
    if (m_frame % 600 == 0) {
        m_meshes.Sweep(m_frame);
        m_textures.Sweep();
    }
}

}  // namespace Platform
