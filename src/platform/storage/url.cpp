/*
 * Checks whether a string is a web address that may be opened, and hands such an address to the
 * desktop as a child process. The check goes from coarse to fine: length, scheme, characters and
 * escapes, then the authority. Launching does not repeat it, so a caller runs IsOpenableUrl first.
 * The ids of started processes stay in one list, which each launch polls before adding to it.
 */
#include "platform/storage/url.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

constexpr std::size_t k_MaxUrlLength = 8192;

// ASCII only, whatever the locale says.
bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved, reserved and '%' characters of RFC 3986.
bool IsUrlCharacter(char c) {
    static constexpr std::string_view k_Punctuation = "-._~:/?#[]@!$&'()*+,;=%";
    return IsAlnum(c) || (c != '\0' && k_Punctuation.find(c) != std::string_view::npos);
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]) != prefix[i]) return false;
    return true;
}

bool IsValidAuthority(std::string_view authority) {
    // User info ends at the last '@': "u@host:80" leaves "host:80".
    std::size_t at = authority.rfind('@');
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view host = hostPort, port;
    if (!hostPort.empty() && hostPort.front() == '[') {
        std::size_t close = hostPort.find(']');
        // Rejects a bracket that is not closed and the empty pair "[]", where the closing bracket
        // is at index 1.
        if (close == std::string_view::npos || close == 1) return false;
        host = hostPort.substr(0, close + 1);
        std::string_view rest = hostPort.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
    } else {
        // The first colon ends the host, so "a:1:2" gives the port "1:2", which the digit test
        // below rejects.
        std::size_t colon = hostPort.find(':');
        if (colon != std::string_view::npos) {
            host = hostPort.substr(0, colon);
            port = hostPort.substr(colon + 1);
        }
        if (host.find_first_of("[]") != std::string_view::npos) return false;
    }
    if (host.empty()) return false;
    // all_of is true for an empty range, so "host" and "host:" both pass.
    return std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& children = Children();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG waitpid does not block: it returns 0 while the child runs, which keeps the
        // entry. The pid (now reaped) or -1 (no such child to wait for) removes it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > k_MaxUrlLength) return false;
    std::size_t schemeEnd;
    if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!IsUrlCharacter(url[i])) return false;
        // The bounds test comes first so that both digits exist before they are read: in a URL of
        // 10 characters a '%' at index 8 fails, since 8 + 2 reaches the size.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    std::string_view rest = url.substr(schemeEnd);
    // Without a path, query or fragment the search gives npos and substr takes all the rest.
    return IsValidAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool LaunchDesktopOpener(const std::string& url) {
    ReapFinished();
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The opener gets no terminal input, default signal handling and no blocked signals.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    // A copy, because argv needs mutable character pointers and url is const.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number directly. Zero means that the
    // process was started, not that the address was opened.
    int result = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    // Remembered so that a later ReapFinished can collect its exit status; until then an ended
    // child stays a zombie.
    Children().push_back(pid);
    return true;
}

}  // namespace Platform
