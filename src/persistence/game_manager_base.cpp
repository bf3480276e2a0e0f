/*
 * Handles what goes wrong around the save files for the manager template: unreadable files,
 * leftovers of interrupted saves and the log lines about both.
 */
#include "persistence/game_manager_base.h"

#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/file_io.h"

namespace Rampart {

void SetAsideUnreadableSaveFile(const std::string& filename) {
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link is still moved aside. With
    // nothing there, there is nothing to keep.
    if (!std::filesystem::exists(std::filesystem::symlink_status(filename, error))) return;
    const std::filesystem::path aside = Platform::MoveAside(filename, ".unreadable");
    Platform::Log::Warning("[GAME] The unreadable save file was kept as " + aside.string());
}

void SweepSaveTemporaries(const std::string& gameFile, const std::string& playerFile) {
    // A save takes milliseconds, and the folder's lock keeps other games out: a temporary file
    // this old belongs to no save in progress.
    constexpr std::chrono::seconds k_StaleAfter{60};
    const std::filesystem::path game(gameFile), player(playerFile);
    // These strings must outlive the sweep, because the array below holds only views of them. The
    // folder is taken from the game file alone, so both files must share it.
    const std::string gameName = game.filename().string(), playerName = player.filename().string();
    const std::string_view names[] = {gameName, playerName};
    for (const std::string& name :
         Platform::SweepStaleTemporaryFiles(game.parent_path(), names, k_StaleAfter))
        Platform::Log::Info("[GAME] Removed " + name + ", left by a save that was cut short");
}

void ReportUnreadableSaveFile(const std::string& filename, const std::exception& error) {
    Platform::Log::Warning("[GAME] " + filename + " did not load: " + error.what());
}

}  // namespace Rampart
