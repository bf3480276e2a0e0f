#pragma once

#include <string>
#include <string_view>

namespace Platform {

// True for an absolute http or https URL (scheme in any case) with a non-empty host, made only of
// the characters a URL may contain (RFC 3986; no spaces, controls or raw non-ASCII, and every
// '%' starting an escape), at most 8192 characters long.
bool IsOpenableUrl(std::string_view url);

// Starts the desktop opener (xdg-open) on a validated URL without a shell; false when it cannot
// be started. Finished openers are reaped on later calls.
bool LaunchDesktopOpener(const std::string& url);

}  // namespace Platform
