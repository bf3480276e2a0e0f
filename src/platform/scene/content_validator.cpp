/*
 * Loads a whole content tree into a world and gathers what is wrong with it into one report. Each
 * stage appends to a shared list of errors and the next stage runs regardless, so one broken file
 * does not hide the others. Registered checks come last because they look at what the earlier
 * stages loaded. Only then is the list reduced to distinct problems, so the stages need not care
 * about repeats.
 */
#include "platform/scene/content_validator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/scene/asset_library.h"
#include "platform/scene/build_list.h"
#include "platform/scene/content.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/template_library.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

struct NamedCheck {
    std::string name;
    ContentCheck check;
};

// A function-local static is built on first use, so static initialisers in other source files can
// register checks whatever order they run in.
std::vector<NamedCheck>& Checks() {
    static std::vector<NamedCheck> checks;
    return checks;
}

}  // namespace

void RegisterContentCheck(std::string name, ContentCheck check) {
    Checks().push_back({std::move(name), std::move(check)});
}

std::vector<std::string> ContentIdsIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> ids;
    const fs::path base = fs::path(root) / folder;
    std::error_code ec;
    // A folder that does not exist gives an empty list, not an error.
    if (!fs::is_directory(base, ec)) return ids;
    for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        if (ec) continue;
        // Only the last extension goes: "forest/oak.json" becomes the id "forest/oak".
        rel.replace_extension();
        ids.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting keeps reports the same from run to run.
    std::sort(ids.begin(), ids.end());
    return ids;
}

ContentReport ValidateContent(World& world, bool checkRegistry) {
    ContentReport report;
    std::vector<ContentError> found;
    Content& content = world.System<Content>();

    if (checkRegistry)
        for (const std::string& p : TypeRegistry::Problems())
            found.push_back({"(type registry)", {}, {}, p});

    std::string text, why;
    const std::string projectPath = content.PathOf("project.json");
    // The project settings are optional: when the file cannot be read, the stage is skipped
    // without a problem, unlike the build list below.
    if (Content::ReadFile(projectPath, text, why))
        world.System<ProjectSettings>().Load(text, projectPath, found);

    const std::string buildPath = content.PathOf("build.json");
    BuildList build;
    if (!Content::ReadFile(buildPath, text, why)) {
        found.push_back({buildPath, {}, {}, "there is no build list: " + why});
    } else {
        build.Load(text, buildPath, found);
        for (int i = 0; i < build.size(); ++i) {
            std::error_code ec;
            if (!fs::is_regular_file(content.PathOf("scenes", *build.NameAt(i)), ec))
                found.push_back({buildPath,
                                 {},
                                 "scenes",
                                 "the scene \"" + *build.NameAt(i) + "\" has no file under scenes/"});
        }
    }

    for (const std::string& id : ContentIdsIn(content.root(), "templates")) {
        // Counted before loading, so the totals include files that turn out to be broken.
        ++report.templates;
        world.System<TemplateLibrary>().Load(id, found);
    }
    for (const std::string& id : ContentIdsIn(content.root(), "assets")) {
        ++report.assets;
        world.System<AssetLibrary>().Load(id, found);
    }
    for (const std::string& name : ContentIdsIn(content.root(), "scenes")) {
        ++report.scenes;
        if (!Content::IsSafeId(name)) {
            found.push_back(
                {content.PathOf("scenes", name), {}, {}, Quoted(name) + " is not a valid scene name"});
            continue;
        }
        SceneFileReader reader(world, content.PathOf("scenes", name));
        reader.ReadAll();
        found.insert(found.end(), reader.errors().begin(), reader.errors().end());
    }

    for (const NamedCheck& c : Checks())
        if (c.check) c.check(world, found);

    // A template or asset that others use is reported with each file that asked for it: once is enough.
    std::set<std::string> seen;
    // The full one-line text is the key, so errors differing in file, object, field or message all
    // stay. The first of each is kept in its place.
    for (ContentError& e : found)
        if (seen.insert(e.ToString()).second) report.problems.push_back(std::move(e));
    return report;
}

}  // namespace Platform
