/*
 * Turns a scene file into root objects in resumable steps. Step goes through the stages in order:
 * Open reads and parses the whole file whatever the budget, Build creates the objects root by
 * root, and Fields has the tree reader read their fields. Problems gather in m_errors, and a
 * single one makes the whole read count as failed, so TakeRoots then hands out nothing.
 */
#include "platform/scene/scene_file.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/object_tree_reader.h"
#include "platform/scene/scene_object.h"

namespace Platform {

// `objects` points into `json`, so the two are kept together, and the pointer is taken after the
// parsed tree has been moved in.
struct SceneFileReader::Parsed {
    nlohmann::json json;
    const nlohmann::json* objects = nullptr;
};

SceneFileReader::SceneFileReader(World& world, std::string path) : m_world(world), m_path(std::move(path)) {}

// Defined here because the unique_ptr members need Parsed and ObjectTreeReader as complete types.
SceneFileReader::~SceneFileReader() = default;

float SceneFileReader::progress() const {
    switch (m_stage) {
        case Stage::Open:
            return 0.0f;
        case Stage::Build:
            // With 4 of 10 roots built this gives 0.05 + 0.45 * 0.4 = 0.23. A file with no roots
            // counts as fully built, which avoids dividing by zero.
            return 0.05f + 0.45f * (m_rootCount ? float(m_nextRoot) / float(m_rootCount) : 1.0f);
        case Stage::Fields:
            return 0.5f + 0.4f * (m_reader->pendingCount()
                                      ? float(m_reader->readCount()) / float(m_reader->pendingCount())
                                      : 1.0f);
        case Stage::Done:
            return 0.9f;
    }
    return 0.0f;
}

bool SceneFileReader::ReadAll() {
    while (!Step(std::numeric_limits<std::size_t>::max())) {
    }
    return !failed();
}

bool SceneFileReader::Step(std::size_t budget) {
    // A budget of 0 would add no root in the Build stage, so a caller looping until the end would
    // never reach it.
    if (budget == 0) budget = 1;
    if (m_stage == Stage::Open) {
        std::string text, why;
        if (!Content::ReadFile(m_path, text, why)) {
            m_errors.push_back({m_path, {}, {}, why});
            m_stage = Stage::Done;
            return true;
        }
        std::optional<nlohmann::json> json = ParseJson(text, m_path, m_errors);
        if (!json) {
            m_stage = Stage::Done;
            return true;
        }
        m_parsed = std::make_unique<Parsed>();
        m_parsed->json = std::move(*json);
        const nlohmann::json& j = m_parsed->json;
        if (!j.is_object()) {
            m_errors.push_back({m_path, {}, {}, "a scene file is an object {\"objects\": [...]}"});
        } else {
            // An unknown member marks the file as failed but does not stop the read, so later
            // problems are still collected.
            for (const auto& [key, value] : j.items())
                if (key != "objects")
                    m_errors.push_back(
                        {m_path, {}, key, "unknown member of a scene file (expected objects)"});
            auto it = j.find("objects");
            if (it == j.end() || !it->is_array())
                m_errors.push_back({m_path, {}, "objects", "expected the list of the scene's root objects"});
            else
                m_parsed->objects = &*it;
        }
        if (!m_parsed->objects) {
            m_stage = Stage::Done;
            return true;
        }
        m_rootCount = m_parsed->objects->size();
        m_reader = std::make_unique<ObjectTreeReader>(m_world, m_path, m_errors);
        m_stage = Stage::Build;
        return false;
    }
    if (m_stage == Stage::Build) {
        const std::size_t start = m_reader->objectCount();
        // The budget is checked between roots, so a root is added whole even if that exceeds it.
        while (m_nextRoot < m_rootCount && m_reader->objectCount() - start < budget)
            m_reader->AddRoot((*m_parsed->objects)[m_nextRoot++]);
        if (m_nextRoot < m_rootCount) return false;
        m_stage = Stage::Fields;
        return false;
    }
    if (m_stage == Stage::Fields) {
        if (!m_reader->ReadFields(budget)) return false;
        m_stage = Stage::Done;
    }
    return true;
}

std::vector<std::unique_ptr<SceneObject>> SceneFileReader::TakeRoots() {
    // The reader is null when the file failed in the Open stage.
    if (!m_reader || failed() || !finished()) return {};
    return std::move(m_reader->roots());
}

}  // namespace Platform
