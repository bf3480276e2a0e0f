/*
 * Passes the address it is called with to the application's OpenURL, keeping no state between
 * calls.
 */
#include "menus/url_open.h"

#include "platform/scene/reflection.h"
#include "platform/storage/application.h"

namespace Rampart {

void UrlOpen::OpenUrl(const std::string& url) {
    Platform::Application::OpenURL(url);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::UrlOpen) {
    type.Method("OpenUrl", &Self::OpenUrl);
}
