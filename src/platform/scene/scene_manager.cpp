/*
 * Queues scene loads and carries them out at the end of a frame, strictly in the order of the
 * requests. Enqueue checks a request against the build list and shares an operation object between
 * the caller and the queue. EndFrame drives the front request's file reader and passes a finished
 * one to Activate, which swaps the old scene's objects for the new ones. A file that fails to read
 * never reaches Activate, so the current scene stays untouched.
 */
#include "platform/scene/scene_manager.h"

#include <limits>

#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

SceneManager::SceneManager(World& world) : m_world(world) {
    ReloadBuildList();
}

// Defined here because a queued Request owns a SceneFileReader, which the header just declares.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return World::Current().System<SceneManager>();
}

void SceneManager::ReloadBuildList() {
    const std::string path = m_world.System<Content>().PathOf("build.json");
    std::string text, why;
    // Emptied first, so that a file that cannot be read leaves no scenes from the earlier list.
    m_buildList.Set({});
    if (!Content::ReadFile(path, text, why)) return;  // no build list: nothing can be loaded
    std::vector<ContentError> errors;
    if (!m_buildList.Load(text, path, errors)) Log::Error(errors.front().ToString());
}

// Goes by `name` when it is given and by `buildIndex` otherwise. A refused request is not queued;
// its operation comes back already done and failed.
std::shared_ptr<SceneLoadOperation> SceneManager::Enqueue(const std::string* name, int buildIndex,
                                                          bool async) {
    auto op = std::make_shared<SceneLoadOperation>();
    const std::string* found = name ? name : m_buildList.NameAt(buildIndex);
    const int index = name ? m_buildList.IndexOf(*name) : buildIndex;
    if (!found || index < 0) {
        if (name)
            Log::Error("Scene \"" + *name + "\" couldn't be loaded because it is not in the build list (" +
                       m_world.System<Content>().PathOf("build.json") + ")");
        else
            Log::Error("Cannot load the scene with build index " + std::to_string(buildIndex) +
                       ": the build list has " + std::to_string(m_buildList.size()) + " scenes");
        op->m_done = op->m_failed = true;
        return op;
    }
    op->m_scene = {*found, index};
    Request r;
    r.scene = op->m_scene;
    r.async = async;
    r.op = op;
    m_queue.push_back(std::move(r));
    return op;
}

void SceneManager::LoadScene(std::string_view name) {
    const std::string n(name);
    Enqueue(&n, -1, false);
}

void SceneManager::LoadScene(int buildIndex) {
    Enqueue(nullptr, buildIndex, false);
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const std::string n(name);
    return Enqueue(&n, -1, true);
}

std::shared_ptr<const SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Enqueue(nullptr, buildIndex, true);
}

Scene SceneManager::SceneOf(const SceneObject* object) const {
    if (!IsAlive(object) || object->isInert()) return {};
    const SceneObject* root = object;
    // Keeping is looked up on the root, so an object below a kept root reports the kept scene too.
    while (root->parent())
        root = root->parent();
    if (m_world.IsKeptAcrossLoads(root)) return {kKeptSceneName, -1};
    return m_active;
}

void SceneManager::KeepAcrossLoads(SceneObject* object) {
    m_world.KeepAcrossLoads(object);
}

void SceneManager::EndFrame() {
    while (!m_queue.empty()) {
        // A load asked for without waiting completes this frame, and so does everything before it.
        bool urgent = false;
        // With asynchronous A queued before plain B, both complete in this call. With B first, B
        // completes and A then gets a single slice.
        for (const Request& r : m_queue)
            urgent = urgent || !r.async;
        Request& front = m_queue.front();
        if (!front.reader)
            front.reader = std::make_unique<SceneFileReader>(
                m_world, m_world.System<Content>().PathOf("scenes", front.scene.name));
        // One Step per frame means that even a tiny asynchronous scene takes three frames, one for
        // each stage of the reader.
        const std::size_t budget = urgent ? std::numeric_limits<std::size_t>::max() : m_asyncBudget;
        bool finished;
        do {
            finished = front.reader->Step(budget);
        } while (!finished && urgent);
        front.op->m_progress = front.reader->progress();
        if (!finished) return;

        // Moved out and popped before activation, because sceneLoaded handlers may queue further
        // loads while it runs.
        Request request = std::move(front);
        m_queue.pop_front();
        if (request.reader->failed()) {
            Log::Error(request.reader->errors().front().ToString());
            request.op->m_done = request.op->m_failed = true;
        } else {
            Activate(request);
        }
        if (!urgent) return;
    }
}

void SceneManager::Activate(Request& request) {
    std::vector<std::unique_ptr<SceneObject>> roots = request.reader->TakeRoots();
    request.reader.reset();
    // The old objects go while m_active still names their scene; it changes before the new ones
    // are adopted, so SceneOf gives the new scene for them.
    m_world.UnloadSceneObjects();
    m_world.ResetLevelTime();
    m_active = request.scene;
    {
        // The scope spans the adoption of all roots and closes before the operation is reported as
        // done and sceneLoaded is raised.
        World::ConstructionScope scope(m_world);
        for (auto& root : roots)
            m_world.Adopt(std::move(root));
    }
    request.op->m_progress = 1.0f;
    request.op->m_done = true;
    Log::Info("Loaded scene " + m_active.name);
    sceneLoaded.Raise(m_active);
}

}  // namespace Platform
