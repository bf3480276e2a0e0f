/*
 * Builds the paths of content files under a root folder, vets the ids that go into them and reads
 * the files as text. A Content copies the process-wide default root when it is constructed, so a
 * later SetDefaultRoot reaches only instances made after it. PathOf joins its parts without
 * checking them, so an id taken from content needs IsSafeId first.
 */
#include "platform/scene/content.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/storage/file_io.h"
#include "platform/storage/storage_errors.h"

namespace Platform {

namespace {
std::string& DefaultRoot() {
    static std::string root = "content";
    return root;
}
}  // namespace

Content::Content(World&) : m_root(DefaultRoot()) {}

void Content::SetRoot(std::string root) {
    // PathOf adds its own separator, so "data//" is cut to "data"; a lone "/" is kept, not
    // emptied.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    m_root = std::move(root);
}

void Content::SetDefaultRoot(std::string root) {
    DefaultRoot() = std::move(root);
}

const std::string& Content::defaultRoot() {
    return DefaultRoot();
}

std::string Content::PathOf(std::string_view folder, std::string_view id) const {
    std::string p = m_root;
    p += '/';
    p += folder;
    p += '/';
    p += id;
    p += ".json";
    return p;
}

std::string Content::PathOf(std::string_view file) const {
    return m_root + "/" + std::string(file);
}

bool Content::IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    std::size_t start = 0;
    // The bound is inclusive to catch a trailing slash: "a/" brings start to 2, equal to the size,
    // and the empty last segment is refused.
    while (start <= id.size()) {
        std::size_t end = id.find('/', start);
        if (end == std::string_view::npos) end = id.size();
        std::string_view segment = id.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

bool Content::ReadFile(const std::string& path, std::string& text, std::string& why) {
    // Regular files only, within the content cap: a FIFO, a device or a link to one is refused
    // without waiting on it or reading it.
    try {
        std::optional<std::string> content = Platform::ReadFile(path, k_ContentReadLimit);
        // An empty optional carries no reason, so it is reported as a missing file. `text` keeps
        // its old content on failure.
        if (!content) {
            why = "cannot open the file (" + std::string(std::strerror(ENOENT)) + ")";
            return false;
        }
        text = std::move(*content);
        return true;
    } catch (const FileError& e) {
        why = e.what();
        return false;
    }
}

}  // namespace Platform
