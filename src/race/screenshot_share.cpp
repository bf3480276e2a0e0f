/*
 * Captures the window as a PNG, saves it under a time-stamped name and reports the outcome. Share
 * asks the installed hook for bytes, checks them, makes the folder, finds a name and writes the
 * file, and it stops with a message at the first step that fails. The hook and the folder override
 * are static, so all components share them and they outlive any one of them.
 */
#include "race/screenshot_share.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/storage/application.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/ui/text.h"

namespace Runway {

namespace {

// A function-local static is built on first use, so setting the hook does not depend on the order
// in which files initialise their globals.
ScreenshotShare::Capture& CaptureHook() {
    static ScreenshotShare::Capture hook;
    return hook;
}

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

// Looks at the eight signature bytes and not at the rest of the image. An empty answer from the
// hook fails the size test before a byte is read.
bool IsPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t k_Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof k_Signature) return false;
    for (std::size_t i = 0; i < sizeof k_Signature; ++i)
        if (bytes[i] != k_Signature[i]) return false;
    return true;
}

// Local time down to the second, 15 characters long, so it fits the buffer. Two pictures in one
// second get the same stamp, which is why Share numbers them.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

void ScreenshotShare::SetCaptureHook(Capture capture) {
    CaptureHook() = std::move(capture);
}

bool ScreenshotShare::hasCaptureHook() {
    return static_cast<bool>(CaptureHook());
}

void ScreenshotShare::SetPicturesFolder(std::filesystem::path folder) {
    FolderOverride() = std::move(folder);
}

std::filesystem::path ScreenshotShare::PicturesFolder() {
    // An empty override counts as unset, so passing an empty path brings back the environment
    // lookup.
    if (!FolderOverride().empty()) return FolderOverride();
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / "Pictures";
    return Platform::Application::persistentDataPath() / "Pictures";
}

void ScreenshotShare::Say(std::string text) {
    m_Message = std::move(text);
    Platform::Log::Info("[RACE] " + m_Message, this);
    if (Platform::Text* t = statusText.Get()) t->text = m_Message;
}

void ScreenshotShare::Share() {
    if (!CaptureHook()) {
        Say("No window to capture: no picture was saved");
        return;
    }
    const std::vector<uint8_t> png = CaptureHook()();
    if (!IsPng(png)) {
        Say("The window gave no picture: nothing was saved");
        return;
    }
    const std::filesystem::path folder = PicturesFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Say("Could not make the pictures folder " + folder.string() + ": " + error.message());
        return;
    }
    const std::string base = "rampart-race-" + Stamp();
    std::filesystem::path target = folder / (base + ".png");
    // The first picture of a second has no number, the next ends in "-2", the one after in "-3".
    for (int n = 2; std::filesystem::exists(target, error) && n < 100; ++n)
        target = folder / (base + "-" + std::to_string(n) + ".png");
    try {
        Platform::WriteFileAtomically(target, std::span<const uint8_t>(png.data(), png.size()));
    } catch (const std::exception& e) {
        Say(std::string("Could not save the picture: ") + e.what());
        return;
    }
    // Set only after the write succeeded, so a failed attempt leaves the previous picture's path
    // in place.
    m_LastPicture = target;
    Say("Picture saved to " + target.string());
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::ScreenshotShare) {
    type.Field("statusText", &Self::statusText).Method("Share", &Self::Share);
}
