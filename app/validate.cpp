/*
 * Loads the content under a folder and prints one line for each problem, then a summary.
 * RunValidate points a new world at the folder and takes the report from
 * Platform::ValidateContent. CheckStarts then appends to the same problem list, so both passes
 * share one printout, one count and one exit status. It reads the scene files again and passes
 * their pool managers to CheckPoolManager. DefaultContentDir is separate and looks for a content
 * folder from the executable's own place.
 */
#include "app/validate.h"

#include <cstdio>
#include <filesystem>

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "core/pool_manager.h"
#include "platform/scene/content.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Rampart::App {

std::string DefaultContentDir() {
    // An installed game keeps its content beside it: <prefix>/bin/rampart and
    // <prefix>/share/rampart/content.
    std::error_code ec;
    // For /usr/bin/rampart the two parent_path() calls give /usr, so the candidate is
    // /usr/share/rampart/content. If the link can't be read, ec is set and the fallback below
    // decides.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            self.parent_path().parent_path() / "share" / "rampart" / "content";
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
#ifdef RAMPART_CONTENT_DIR
    return RAMPART_CONTENT_DIR;
#else
    return "content";
#endif
}

namespace {

// What a pool manager refuses when its level starts: a template listed twice.
void CheckPoolManager(const Rampart::PoolManager& pools, const std::string& file,
                      std::vector<Platform::ContentError>& problems) {
    const auto& listed = pools.poolables;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Rampart::Poolable* p = listed[i].Get();
        // Empty slots are skipped, so two of them don't count as a template listed twice.
        if (!p) continue;
        // Looks only at earlier entries and stops at the first match: a template at 0, 2 and 5 is
        // reported for 2 and for 5, both times against 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (listed[j].Get() != p) continue;
            problems.push_back({file, pools.sceneObject()->Path(),
                                "Rampart::PoolManager.poolables[" + std::to_string(i) + "]",
                                "lists " + Platform::Quoted(p->sceneObject()->name) +
                                    " again (as poolables[" + std::to_string(j) +
                                    "]); the pool manager refuses that when the level starts"});
            break;
        }
    }
}

// Reads every scene once more and checks what the components' start would refuse.
void CheckStarts(Platform::World& world, std::vector<Platform::ContentError>& problems) {
    const Platform::Content& content = world.System<Platform::Content>();
    const std::filesystem::path scenes = std::filesystem::path(content.root()) / "scenes";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the list then
    // just ends early. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(scenes, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        Platform::SceneFileReader reader(world, file.string());
        if (!reader.ReadAll()) continue;  // already reported
        for (const std::unique_ptr<Platform::SceneObject>& root : reader.TakeRoots())
            for (const Rampart::PoolManager* pools : root->GetAllInChildren<Rampart::PoolManager>(true))
                CheckPoolManager(*pools, file.string(), problems);
    }
}

}  // namespace

int RunValidate(const std::string& contentDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "rampart validate: %s is not a folder\n", contentDir.c_str());
        // Status 2 sets a wrong folder apart from 1, which means that problems were found.
        return 2;
    }
    // The report says everything; the log would only say it twice.
    Platform::Log::SetEchoToStderr(false);
    Platform::World world;
    // The root must be set before either pass, since CheckStarts builds its scene path from it.
    world.System<Platform::Content>().SetRoot(contentDir);
    Platform::ContentReport report = Platform::ValidateContent(world);
    CheckStarts(world, report.problems);
    for (const Platform::ContentError& e : report.problems)
        std::printf("%s\n", e.ToString().c_str());
    std::printf("validate: %d scenes, %d templates, %d assets in %s: %zu problem%s\n", report.scenes,
                report.templates, report.assets, contentDir.c_str(), report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : 1;
}

}  // namespace Rampart::App
