#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Text;
}

namespace Runway {

// The share button of the race: saves a PNG of the window into the player's pictures folder and
// says where. Without a window there is nothing to capture: it writes nothing and says so.
class ScreenshotShare : public Platform::Component {
public:
    // The window's capture: the PNG bytes of what it shows, or nothing when it cannot.
    using Capture = std::function<std::vector<uint8_t>()>;

    Platform::Ref<Platform::Text> statusText;

    // Filled by the window when it opens, cleared when it closes.
    static void SetCaptureHook(Capture capture);
    static bool hasCaptureHook();
    // The folder pictures go to: a set one (tests), else $XDG_PICTURES_DIR, else ~/Pictures,
    // else the game's data folder.
    static void SetPicturesFolder(std::filesystem::path folder);
    static std::filesystem::path PicturesFolder();

    void Share();

    const std::string& message() const { return m_Message; }
    const std::filesystem::path& lastPicture() const { return m_LastPicture; }

private:
    void Say(std::string text);

    std::string m_Message;
    std::filesystem::path m_LastPicture;
};

}  // namespace Runway
