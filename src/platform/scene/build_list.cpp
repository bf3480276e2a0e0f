/*
 * Parses the build list and converts between scene names and their positions in it. Load clears
 * the old list first and stores the new one only at the end, so malformed JSON or a missing scenes
 * array leaves the list empty, while a bad entry costs only itself. The result tells whether the
 * file had errors, not whether any scenes were kept.
 */
#include "platform/scene/build_list.h"

#include <nlohmann/json.hpp>

#include "platform/scene/content.h"
#include "platform/scene/json_reader.h"

namespace Platform {

bool BuildList::Load(std::string_view text, const std::string& file, std::vector<ContentError>& errors) {
    m_scenes.clear();
    std::optional<nlohmann::json> json = ParseJson(text, file, errors);
    if (!json) return false;
    // The caller's vector may arrive with errors in it, so success means no growth from this
    // count: 3 before and 3 after is true.
    const std::size_t before = errors.size();
    auto fail = [&](std::string field, std::string message) {
        errors.push_back({file, {}, std::move(field), std::move(message)});
    };
    if (!json->is_object()) {
        fail({}, "expected {\"scenes\": [scene names in build order]}");
        return false;
    }
    for (const auto& [key, value] : json->items())
        if (key != "scenes") fail(key, "unknown member of the build list (expected scenes)");
    auto scenes = json->find("scenes");
    if (scenes == json->end() || !scenes->is_array()) {
        fail("scenes", "expected the list of scene names in build order");
        return false;
    }
    std::vector<std::string> list;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& s = (*scenes)[i];
        // This index counts places in the file, while build indices count the names kept: for
        // ["A", 7, "B"] the error names scenes[1], and B gets build index 1.
        const std::string field = "scenes[" + std::to_string(i) + "]";
        if (!s.is_string() || !Content::IsSafeId(s.get_ref<const std::string&>())) {
            fail(field, "expected a scene name (the file name under scenes/, without .json)");
            continue;
        }
        const std::string& name = s.get_ref<const std::string&>();
        bool twice = false;
        for (const std::string& earlier : list)
            twice = twice || earlier == name;
        if (twice)
            fail(field, "the scene \"" + name + "\" is listed twice");
        else
            list.push_back(name);
    }
    // The scenes that are well named stay loadable even when others are not.
    m_scenes = std::move(list);
    return errors.size() == before;
}

int BuildList::IndexOf(std::string_view scene) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i] == scene) return static_cast<int>(i);
    return -1;
}

const std::string* BuildList::NameAt(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < size() ? &m_scenes[static_cast<std::size_t>(buildIndex)] : nullptr;
}

}  // namespace Platform
