#include "persistence/game_manager_base.h"

#include <filesystem>
#include <system_error>

#include "platform/storage/file_io.h"

namespace Rampart {

void SetAsideUnreadableSaveFile(const std::string& filename) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(filename, error))) return;
    const std::filesystem::path aside = Platform::MoveAside(filename, ".unreadable");
    Platform::Log::Warning("[GAME] The unreadable save file was kept as " + aside.string());
}

void ReportUnreadableSaveFile(const std::string& filename, const std::exception& error) {
    Platform::Log::Warning("[GAME] " + filename + " did not load: " + error.what());
}

}  // namespace Rampart
