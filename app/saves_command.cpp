/*
 * Prints the two save records or starts them afresh. RunSavesCommand checks the action and the
 * option names, has the caller's function apply the data folder and device identifier, and then
 * calls Show or Reset. The options must be applied first, because both actions work on the
 * globally set data folder. Reset only moves the old files away and then relies on Show to make,
 * save and print new records.
 */
#include "app/saves_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "persistence/game_manager.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/world.h"
#include "platform/storage/application.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/file_io.h"

namespace Rampart::App {

namespace {

constexpr const char* kUsage =
    "Usage: rampart saves show|reset [--data-dir DIR] [--device-id ID]\n"
    "\n"
    "  show   print the game record (\"save\") and the player record (\"psave\") as JSON, loaded\n"
    "         as the game loads them: missing files are made fresh, unreadable ones are set\n"
    "         aside (NAME.unreadable) and made fresh; then the problem is reported, nothing is\n"
    "         printed and the exit status is 1 (as for a folder in use or a failed write)\n"
    "  reset  start afresh: the current files are kept as NAME.reset, then fresh records are\n"
    "         saved and printed\n"
    "  --data-dir DIR  where progress and settings are kept\n"
    "  --device-id ID  the device identifier the files are keyed with\n";

// Returns the misuse status, so that a caller can report and leave in one statement.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "rampart saves: %s\n\n%s", problem.c_str(), kUsage);
    return 2;
}

// Loads both records exactly as the game does at start-up and prints them. Anything short of
// two records read (or made fresh) and on disk is a failure, and then nothing is printed.
int Show() {
    Platform::World world;
    // Show makes no load call of its own: it relies on the records being loaded by the time the
    // component has been added, and reads the outcome on the next line.
    GameManager* manager = world.CreateObject("GameManager")->Add<GameManager>();
    if (!manager->loadProblems().empty()) {
        std::fprintf(stderr, "rampart saves: %s\n", manager->loadProblems().c_str());
        return 1;
    }
    // The whole text is built before any of it is printed, so an exception while converting either
    // record leaves standard output empty.
    const std::string text = "{\"save\":" + Platform::ToJson(manager->dataStore()) +
                             ",\"psave\":" + Platform::ToJson(manager->playerDataStore()) + "}";
    std::printf("%s\n", text.c_str());
    return 0;
}

int Reset() {
    std::string why;
    // The lock comes before any file is moved, so a folder that is in use is left as it was.
    if (!Platform::DataFolderLock::Acquire(Platform::Application::persistentDataPath(), why)) {
        std::fprintf(stderr, "rampart saves: %s; nothing was reset\n", why.c_str());
        return 1;
    }
    for (const char* base : {GameManager::k_SavedGameFile, GameManager::p_SavedGameFile}) {
        const std::string file = FileSaver<GameDataStore>::GetFinalSaveFilename(base);
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // present and is moved aside. A file that does not exist is skipped, which makes resetting
        // an empty folder work.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) continue;
        const std::filesystem::path kept = Platform::MoveAside(file, ".reset");
        std::fprintf(stderr, "rampart saves: kept the old %s as %s\n", base, kept.c_str());
    }
    // With the old files out of the way, loading finds none and makes fresh records.
    return Show();
}

}  // namespace

int RunSavesCommand(const std::vector<std::string>& args, const CommonOptionsApplier& applyCommonOptions) {
    if (args.empty()) return Usage("say show or reset");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args[0] != "show" && args[0] != "reset") return Usage("unknown action " + args[0]);
    const std::vector<std::string> options(args.begin() + 1, args.end());
    // Options come in pairs, so only the even positions are names: in "--data-dir X --device-id Y"
    // these are 0 and 2. The check is needed because the shared parser would also accept options
    // with no meaning here, such as --frames. A missing value is left for that parser to report.
    for (std::size_t i = 0; i < options.size(); i += 2)
        if (options[i] != "--data-dir" && options[i] != "--device-id")
            return Usage("unknown option " + options[i]);
    if (!applyCommonOptions(options)) return 2;
    // Exceptions from loading, locking or moving files end up here as status 1, apart from the 2
    // for misuse.
    try {
        return args[0] == "show" ? Show() : Reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rampart saves: %s\n", e.what());
        return 1;
    }
}

}  // namespace Rampart::App
