/*
 * Keeps a level's towers in two views: a list of references addressed by position and a map
 * addressed by name. RebuildDictionary fills the map from the list; the other methods here each
 * work on one view alone. An edit to the list therefore becomes visible by name after another
 * rebuild, and a rebuild discards changes made directly to the map. Bad positions, missing names
 * and names already in use are reported by exceptions.
 */
#include "towers/tower_library.h"

#include "platform/scene/errors.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {

// An empty list rejects index 0 as well, since 0 >= 0.
void CheckIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw Platform::ArgumentOutOfRangeError("Index was out of range", "index");
}

}  // namespace

// A bad entry does not stop the pass: the remaining towers are still entered, and the false result
// just says that something was skipped.
bool TowerLibrary::RebuildDictionary() {
    m_ConfigurationDictionary.clear();
    bool ok = true;
    for (const auto& ref : configurations) {
        Tower* tower = ref.Get();
        if (!tower) {
            Platform::Log::Error("Tower library \"" + assetId() + "\" has an empty entry");
            ok = false;
            continue;
        }
        // emplace leaves an existing entry alone and reports false in `second`, which is how a
        // repeat is noticed without a separate lookup.
        if (!m_ConfigurationDictionary.emplace(tower->towerName, tower).second) {
            Platform::Log::Error("Tower library \"" + assetId() + "\" lists the tower name \"" +
                                 tower->towerName + "\" twice");
            ok = false;
        }
    }
    return ok;
}

Tower* TowerLibrary::operator[](int index) const {
    CheckIndex(index, configurations.size());
    return configurations[static_cast<size_t>(index)].Get();
}

void TowerLibrary::Set(int index, Tower* tower) {
    CheckIndex(index, configurations.size());
    configurations[static_cast<size_t>(index)] = tower;
}

// Compares pointers, not names, and returns the first match. Passing null finds the first empty
// entry.
int TowerLibrary::IndexOf(const Tower* tower) const {
    for (size_t i = 0; i < configurations.size(); ++i)
        if (configurations[i].Get() == tower) return static_cast<int>(i);
    return -1;
}

// One past the last entry is allowed here, unlike in CheckIndex: with 3 towers, index 3 appends.
void TowerLibrary::Insert(int index, Tower* tower) {
    if (index < 0 || static_cast<size_t>(index) > configurations.size())
        throw Platform::ArgumentOutOfRangeError("Index must be within the bounds of the List", "index");
    configurations.insert(configurations.begin() + index, Platform::Ref<Tower>(tower));
}

void TowerLibrary::RemoveAt(int index) {
    CheckIndex(index, configurations.size());
    configurations.erase(configurations.begin() + index);
}

// Takes out the first occurrence only; a tower listed twice stays in the list once.
bool TowerLibrary::Remove(const Tower* tower) {
    const int index = IndexOf(tower);
    if (index < 0) return false;
    configurations.erase(configurations.begin() + index);
    return true;
}

// The room is checked before anything is written, so a failed call leaves the array as it was.
// Three towers from index 2 need an array of at least 5.
void TowerLibrary::CopyTo(std::vector<Tower*>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + configurations.size() > array.size())
        throw Platform::ArgumentError("Destination array was not long enough", "arrayIndex");
    for (size_t i = 0; i < configurations.size(); ++i)
        array[static_cast<size_t>(arrayIndex) + i] = configurations[i].Get();
}

// Runs over the destination's slots rather than the towers. From index 2 an array of 5 takes the
// first three towers, and further towers are left out. With fewer than three, the available ones
// are written before the exception is thrown.
void TowerLibrary::CopyTo(std::vector<Pair>& array, int arrayIndex) const {
    if (arrayIndex < 0) throw Platform::ArgumentOutOfRangeError("Index was out of range", "arrayIndex");
    for (size_t slot = static_cast<size_t>(arrayIndex), i = 0; slot < array.size(); ++slot, ++i) {
        if (i >= configurations.size())
            throw Platform::ArgumentError("The array has more free slots than the library has towers",
                                          "array");
        Tower* tower = configurations[i].Get();
        array[slot] = {tower ? tower->towerName : std::string(), tower};
    }
}

// The result tells whether the name is present, not whether the pointer is usable: a name stored
// with an empty reference gives true and null.
bool TowerLibrary::TryGetValue(const std::string& name, Tower*& tower) const {
    auto it = m_ConfigurationDictionary.find(name);
    tower = it != m_ConfigurationDictionary.end() ? it->second.Get() : nullptr;
    return it != m_ConfigurationDictionary.end();
}

Tower* TowerLibrary::operator[](const std::string& name) const {
    auto it = m_ConfigurationDictionary.find(name);
    if (it == m_ConfigurationDictionary.end())
        throw Platform::KeyNotFoundError("The given key '" + name + "' was not present in the dictionary.");
    return it->second.Get();
}

// A throwing call leaves the stored tower in place; Set by name is the way to replace it.
void TowerLibrary::Add(const std::string& name, Tower* tower) {
    if (!m_ConfigurationDictionary.emplace(name, tower).second)
        throw Platform::ArgumentError("An item with the same key has already been added. Key: " + name,
                                      "key");
}

bool TowerLibrary::Contains(const Pair& pair) const {
    auto it = m_ConfigurationDictionary.find(pair.first);
    return it != m_ConfigurationDictionary.end() && it->second.Get() == pair.second;
}

// std::map iterates in key order, so the names come out sorted, and Keys and Values match position
// by position while the map is unchanged.
std::vector<std::string> TowerLibrary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_ConfigurationDictionary)
        keys.push_back(key);
    return keys;
}

std::vector<Tower*> TowerLibrary::Values() const {
    std::vector<Tower*> values;
    for (const auto& entry : m_ConfigurationDictionary)
        values.push_back(entry.second.Get());
    return values;
}

}  // namespace Rampart

// Just the list is registered; the map is derived from it in OnAfterLoad.
PLATFORM_REFLECT(Rampart::TowerLibrary) {
    type.Field("configurations", &Self::configurations);
}
