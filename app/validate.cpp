#include "app/validate.h"

#include <cstdio>
#include <filesystem>

#include "platform/scene/content.h"
#include "platform/scene/content_validator.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Rampart::App {

std::string DefaultContentDir() {
    // An installed game keeps its content beside it: <prefix>/bin/rampart and
    // <prefix>/share/rampart/content.
    std::error_code ec;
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

int RunValidate(const std::string& contentDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "rampart validate: %s is not a folder\n", contentDir.c_str());
        return 2;
    }
    // The report says everything; the log would only say it twice.
    Platform::Log::SetEchoToStderr(false);
    Platform::World world;
    world.System<Platform::Content>().SetRoot(contentDir);
    Platform::ContentReport report = Platform::ValidateContent(world);
    for (const Platform::ContentError& e : report.problems)
        std::printf("%s\n", e.ToString().c_str());
    std::printf("validate: %d scenes, %d templates, %d assets in %s: %zu problem%s\n", report.scenes,
                report.templates, report.assets, contentDir.c_str(), report.problems.size(),
                report.problems.size() == 1 ? "" : "s");
    return report.problems.empty() ? 0 : 1;
}

}  // namespace Rampart::App
