#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/content_error.h"

namespace Platform {

class World;
class SceneObject;
class ObjectTreeReader;

// Reads a scene file ({"objects": [...]}, objects in the scene object form) into inert root
// objects, a slice of work at a time so that an asynchronous load spreads over frames. Nothing
// enters the world here: the scene manager adopts the roots once everything has been read.
class SceneFileReader {
public:
    SceneFileReader(World& world, std::string path);
    ~SceneFileReader();

    // Does up to about `budget` objects' worth of work; true once finished (well or not).
    bool Step(std::size_t budget);
    // Reads the whole file; true when it read without problems.
    bool ReadAll();

    bool finished() const { return m_stage == Stage::Done; }
    bool failed() const { return !m_errors.empty(); }
    // From 0 to 0.9 while reading (the rest is the activation).
    float progress() const;
    const std::vector<ContentError>& errors() const { return m_errors; }
    const std::string& path() const { return m_path; }
    std::vector<std::unique_ptr<SceneObject>> TakeRoots();

private:
    enum class Stage { Open, Build, Fields, Done };
    struct Parsed;

    World& m_world;
    std::string m_path;
    Stage m_stage = Stage::Open;
    std::vector<ContentError> m_errors;
    std::unique_ptr<Parsed> m_parsed;
    std::unique_ptr<ObjectTreeReader> m_reader;
    std::size_t m_nextRoot = 0;
    std::size_t m_rootCount = 0;
};

}  // namespace Platform
