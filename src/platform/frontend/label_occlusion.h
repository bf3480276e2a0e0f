#pragma once

#include <cstdint>
#include <vector>

#include "platform/frontend/frame_scene.h"
#include "platform/frontend/gl_program.h"
#include "platform/frontend/render_view.h"

namespace Platform {

// Hides world text labels behind geometry: each label's anchor is depth-tested against the
// opaque surfaces of the view the labels are drawn for, as one point in an occlusion query (a
// label whose anchor no sample of reaches is hidden). Results are read a frame or so later,
// when the graphics card has them, so the test never waits for it; until a label's first
// result it shows. Anchors off the view are not tested and stay shown.
class LabelOcclusion {
public:
    LabelOcclusion() = default;
    ~LabelOcclusion();
    LabelOcclusion(const LabelOcclusion&) = delete;
    LabelOcclusion& operator=(const LabelOcclusion&) = delete;

    // Needs a current GL context. False after logging why.
    bool Initialise();
    // Call after the view's opaque surfaces are drawn, with its depth buffer bound. Returns the
    // draw calls made.
    int Test(const std::vector<PlacedItem>& labels, const RenderView& view);
    // Whether the label was last found behind geometry.
    bool Hidden(const void* label) const;
    // Removes the labels last found behind geometry (keeps the order of the rest).
    void DropHidden(std::vector<PlacedItem>& labels) const;

private:
    struct Slot {
        const void* label = nullptr;
        GLuint query = 0;
        bool pending = false;
        bool hidden = false;
        uint64_t seen = 0;
    };
    void CollectResults();

    GlProgram m_program;
    GLuint m_vao = 0, m_buffer = 0;
    GLsizeiptr m_capacity = 0;
    std::vector<Slot> m_slots;
    std::vector<Vector3> m_points;
    std::vector<std::size_t> m_tested;  // the slot of each point
    uint64_t m_frame = 0;
};

}  // namespace Platform
