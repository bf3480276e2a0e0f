/*
 * Finds out whether world labels are covered by drawn surfaces, using one depth-tested point per
 * label inside an occlusion query. Test first collects finished results, then matches labels to
 * slots, picks the points, drops slots whose label is gone and issues the queries. Hidden and
 * DropHidden read the latest result kept in the slots. Test needs the full label list: a label
 * filtered out beforehand loses its slot and shows again until a new result arrives.
 */
#include "platform/frontend/label_occlusion.h"

#include <algorithm>
#include <cmath>

#include "platform/frontend/shader_sources.h"

namespace Platform {

namespace {

// The tested point sits this much nearer the eye than the anchor, so that a label laid on a
// surface (a sign's board) is not hidden by that surface.
constexpr float kLift = 0.15f;

}  // namespace

LabelOcclusion::~LabelOcclusion() {
    for (Slot& s : m_slots)
        if (s.query) glDeleteQueries(1, &s.query);
    if (m_buffer) glDeleteBuffers(1, &m_buffer);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool LabelOcclusion::Initialise() {
    if (!m_program.Build("label anchor", ShaderSources::kPointVertex, ShaderSources::kShadowFragment))
        return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_buffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindVertexArray(0);
    return true;
}

// Asking for availability first keeps the result read from stalling. A query that is not ready
// stays pending, and its slot keeps the former verdict.
void LabelOcclusion::CollectResults() {
    for (Slot& s : m_slots) {
        if (!s.pending) continue;
        GLuint available = 0;
        glGetQueryObjectuiv(s.query, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) continue;
        GLuint passed = 0;
        glGetQueryObjectuiv(s.query, GL_QUERY_RESULT, &passed);
        s.hidden = passed == 0;
        s.pending = false;
    }
}

int LabelOcclusion::Test(const std::vector<PlacedItem>& labels, const RenderView& view) {
    if (!m_vao) return 0;
    ++m_frame;
    CollectResults();
    m_points.clear();
    m_tested.clear();
    for (const PlacedItem& item : labels) {
        auto slot = std::find_if(m_slots.begin(), m_slots.end(),
                                 [&](const Slot& s) { return s.label == item.component; });
        if (slot == m_slots.end()) {
            m_slots.push_back({item.component, 0, false, false, 0});
            // push_back may have moved the slots, so the iterator is taken anew.
            slot = m_slots.end() - 1;
            glGenQueries(1, &slot->query);
        }
        slot->seen = m_frame;
        const Vector3 anchor(item.model[3]);
        const Vector4 clip = view.viewProjection * Vector4(anchor, 1.0f);
        const bool inView = clip.w > 0.0f && std::fabs(clip.x) < clip.w && std::fabs(clip.y) < clip.w &&
                            std::fabs(clip.z) < clip.w;
        if (!inView) {
            slot->hidden = false;  // nothing to test it against: the painter decides
            continue;
        }
        // Starting the query again would discard the result still awaited.
        if (slot->pending) continue;
        const Vector3 towardEye = view.orthographic ? -view.forward : view.position - anchor;
        const float distance = glm::length(towardEye);
        if (distance <= 1e-4f) continue;
        // Dividing by the distance turns the step into world units: in a perspective view a label
        // 10 away moves 0.15 toward the eye, one 0.2 away moves 0.1, so the point stops at most
        // halfway.
        m_points.push_back(anchor + towardEye * (std::min(kLift, distance * 0.5f) / distance));
        m_tested.push_back(static_cast<std::size_t>(slot - m_slots.begin()));
    }
    // Labels gone from the scene give their query back.
    for (std::size_t i = m_slots.size(); i-- > 0;)
        if (m_slots[i].seen != m_frame) {
            glDeleteQueries(1, &m_slots[i].query);
            m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
            // m_tested holds indices, which shift down past an erased slot: when slot 1 goes, {0,
            // 2, 3} becomes {0, 1, 2}. The erased slot is never among them, since only labels seen
            // this frame are tested.
            for (std::size_t& t : m_tested)
                if (t > i) --t;
        }
    if (m_points.empty()) return 0;

    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(m_points.size() * sizeof(Vector3));
    if (bytes > m_capacity) m_capacity = std::max<GLsizeiptr>(bytes, m_capacity * 2);
    // New storage on each call lets the driver keep the old contents for draws still queued
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_points.data());
    m_program.Use();
    SetUniform(m_program.Location("uViewProjection"), view.viewProjection);
    // The points are only tested and must leave no mark; a depth write could also make one label's
    // point hide another's. Both masks are context state, so they are set back after the loop.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        Slot& s = m_slots[m_tested[i]];
        glBeginQuery(GL_ANY_SAMPLES_PASSED, s.query);
        glDrawArrays(GL_POINTS, static_cast<GLint>(i), 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        s.pending = true;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return static_cast<int>(m_points.size());
}

bool LabelOcclusion::Hidden(const void* label) const {
    for (const Slot& s : m_slots)
        if (s.label == label) return s.hidden;
    return false;
}

void LabelOcclusion::DropHidden(std::vector<PlacedItem>& labels) const {
    std::erase_if(labels, [&](const PlacedItem& item) { return Hidden(item.component); });
}

}  // namespace Platform
