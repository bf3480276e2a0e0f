#include "platform/scene/content.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {
std::string& DefaultRoot() {
    static std::string root = "content";
    return root;
}
}  // namespace

Content::Content(World&) : m_root(DefaultRoot()) {}

void Content::SetRoot(std::string root) {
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
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return false;
    }
    text.clear();
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        why = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace Platform
