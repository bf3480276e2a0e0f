#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/build_list.h"
#include "platform/scene/event.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;
class SceneObject;
class SceneFileReader;

// A scene of the build list, by name and build index (-1 for none).
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return !name.empty(); }
    friend bool operator==(const Scene&, const Scene&) = default;
};

// The handle of an asynchronous scene load.
class SceneLoadOperation {
public:
    // From 0 to 1; 1 once the scene has replaced the one before.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // Done without loading: the scene is unknown or its file is malformed (the log says why).
    bool failed() const { return m_failed; }
    const Scene& scene() const { return m_scene; }

private:
    friend class SceneManager;
    Scene m_scene;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_failed = false;
};

// Loads the scenes of the build list (content/build.json) from content/scenes/NAME.json. A load
// completes at the end of the frame in which it was asked for (asynchronous loads: of a later
// frame, a slice of the file read each frame). Completing a load destroys every root object not
// kept across loads, adopts the new scene's objects (their OnCreate/OnEnable run once all are in
// place) and restarts the time since the level loaded. An unknown scene, or a file that does not
// read, loads nothing: the error is logged and the current scene keeps running.
class SceneManager : public IWorldSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // The current world's scene manager.
    static SceneManager& Current();

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int buildIndex);

    const Scene& activeScene() const { return m_active; }
    // The scene an object belongs to: the active scene, or the scene of objects kept across loads.
    Scene SceneOf(const SceneObject* object) const;
    int sceneCountInBuildSettings() const { return m_buildList.size(); }
    const BuildList& buildList() const { return m_buildList; }
    // Reads content/build.json again.
    void ReloadBuildList();
    void SetBuildList(std::vector<std::string> scenes) { m_buildList.Set(std::move(scenes)); }

    // The root object (and everything below it) survives scene loads.
    void KeepAcrossLoads(SceneObject* object);

    // Objects an asynchronous load reads per frame.
    void SetAsyncObjectsPerFrame(std::size_t n) { m_asyncBudget = n ? n : 1; }
    bool isLoading() const { return !m_queue.empty(); }

    // Raised once a loaded scene's objects are in place.
    Event<const Scene&> sceneLoaded;

    int Order() const override { return 100; }
    void EndFrame() override;

    static constexpr const char* kKeptSceneName = "KeepAcrossLoads";

private:
    struct Request {
        Scene scene;
        bool async = false;
        std::shared_ptr<SceneLoadOperation> op;
        std::unique_ptr<SceneFileReader> reader;
    };

    std::shared_ptr<SceneLoadOperation> Enqueue(const std::string* name, int buildIndex, bool async);
    void Activate(Request& request);

    World& m_world;
    BuildList m_buildList;
    Scene m_active;
    std::deque<Request> m_queue;
    std::size_t m_asyncBudget = 200;
};

}  // namespace Platform
