#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/player_item.h"
#include "platform/scene/asset.h"

namespace Rampart {

// An ordered list of entries (play order) with an index by id, read-only at run time: a list by
// position and a dictionary by id. The index is rebuilt from the list after every load; every
// write raises NotSupportedError "Level List is read only". Entries are compared by identity: the
// entry objects of the list are the ones handed out.
class ReadOnlyItemList : public Platform::Asset {
public:
    struct KeyValuePair {
        std::string key;
        const PlayerItem* value = nullptr;
        friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;
    };
    using const_iterator = std::vector<PlayerItem>::const_iterator;

    int Count() const { return static_cast<int>(Entries().size()); }
    bool IsReadOnly() const { return true; }
    // IndexOutOfRangeError outside the list.
    const PlayerItem& operator[](int i) const;
    // KeyNotFoundError for an id the index does not hold.
    const PlayerItem& operator[](std::string_view key) const;
    // The index's ids and entries, in list order.
    std::vector<std::string> Keys() const;
    std::vector<const PlayerItem*> Values() const;
    std::vector<KeyValuePair> Pairs() const;
    // The position of the first entry that is this very object; -1 for null or none.
    int IndexOf(const PlayerItem* item) const;
    bool Contains(const PlayerItem* item) const { return IndexOf(item) >= 0; }
    bool ContainsKey(std::string_view key) const;
    bool TryGetValue(std::string_view key, const PlayerItem*& value) const;
    // Whether the index holds exactly this id with this entry.
    bool Contains(const KeyValuePair& pair) const;
    // The index's pairs, or the list's entries, from arrayIndex on. ArgumentOutOfRangeError for a
    // negative index, ArgumentError when they do not fit.
    void CopyTo(std::span<KeyValuePair> array, int arrayIndex) const;
    void CopyTo(std::span<const PlayerItem*> array, int arrayIndex) const;
    // The entries in order.
    const_iterator begin() const { return Entries().begin(); }
    const_iterator end() const { return Entries().end(); }

    // The first entry whose scene is exactly this one, or null.
    const PlayerItem* GetLevelByScene(std::string_view scene) const;

    // Writes: every one raises "Level List is read only" and changes nothing.
    [[noreturn]] void SetAt(int index, const PlayerItem& item);
    [[noreturn]] void Set(std::string_view key, const PlayerItem& value);
    [[noreturn]] void Insert(int index, const PlayerItem& item);
    [[noreturn]] void RemoveAt(int index);
    [[noreturn]] void Add(const PlayerItem& item);
    [[noreturn]] void Add(const KeyValuePair& pair);
    [[noreturn]] void Add(std::string_view key, const PlayerItem& value);
    [[noreturn]] void Clear();
    [[noreturn]] bool Remove(const PlayerItem* item);
    [[noreturn]] bool Remove(const KeyValuePair& pair);
    [[noreturn]] bool Remove(std::string_view key);

    // Rebuilds the index. An entry without an id or two entries with one id leave no index
    // (keyed lookups then fail), with an error in the log.
    void OnAfterLoad() override;

protected:
    virtual const std::vector<PlayerItem>& Entries() const = 0;

private:
    // Position in the list by id.
    std::map<std::string, std::size_t, std::less<>> m_LevelDictionary;
};

}  // namespace Rampart
