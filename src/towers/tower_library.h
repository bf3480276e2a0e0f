#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/object.h"
#include "towers/tower.h"

namespace Rampart {

// The towers a level offers, as an ordered list and as a map by tower name. The map is built from
// the list when the asset is loaded; after that the two views change independently.
class TowerLibrary : public Platform::Asset {
public:
    using Pair = std::pair<std::string, Tower*>;

    std::vector<Platform::Ref<Tower>> configurations;

    void OnAfterLoad() override { RebuildDictionary(); }
    // Keyed by each tower's name; a repeated name is logged and the first tower keeps it.
    bool RebuildDictionary();

    // The list view.
    Tower* operator[](int index) const;
    void Set(int index, Tower* tower);
    int IndexOf(const Tower* tower) const;
    void Insert(int index, Tower* tower);
    void RemoveAt(int index);
    void Add(Tower* tower) { configurations.emplace_back(tower); }
    bool Remove(const Tower* tower);
    bool Contains(const Tower* tower) const { return IndexOf(tower) >= 0; }
    void Clear() { configurations.clear(); }
    int Count() const { return static_cast<int>(configurations.size()); }
    bool IsReadOnly() const { return false; }
    auto begin() const { return configurations.begin(); }
    auto end() const { return configurations.end(); }
    void CopyTo(std::vector<Tower*>& array, int arrayIndex) const;
    // (name, tower) of the list's towers in order, one per free slot from arrayIndex on.
    void CopyTo(std::vector<Pair>& array, int arrayIndex) const;

    // The map view.
    bool ContainsKey(const std::string& name) const { return m_ConfigurationDictionary.count(name) > 0; }
    bool TryGetValue(const std::string& name, Tower*& tower) const;
    Tower* operator[](const std::string& name) const;  // throws KeyNotFoundError
    void Set(const std::string& name, Tower* tower) { m_ConfigurationDictionary[name] = tower; }
    void Add(const std::string& name, Tower* tower);  // throws ArgumentError for a used name
    bool Remove(const std::string& name) { return m_ConfigurationDictionary.erase(name) > 0; }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool Contains(const Pair& pair) const;
    std::vector<std::string> Keys() const;
    std::vector<Tower*> Values() const;
    const std::map<std::string, Platform::Ref<Tower>>& dictionary() const {
        return m_ConfigurationDictionary;
    }

private:
    std::map<std::string, Platform::Ref<Tower>> m_ConfigurationDictionary;
};

}  // namespace Rampart
