/*
 * Serves a list of items both by position and by id, without copying the items. The derived class
 * supplies the items through Entries(), and OnAfterLoad walks them once to fill m_LevelDictionary,
 * which maps each id to a position. Keyed calls go through TryGetValue or Pairs, so they need
 * OnAfterLoad to have run; positional calls, IndexOf and GetLevelByScene read Entries() directly
 * and work without the index. Pointers and references handed out point into the vector behind
 * Entries(), so they last only as long as its elements stay put.
 */
#include "persistence/read_only_item_list.h"

#include "platform/scene/errors.h"
#include "platform/scene/log.h"

namespace Rampart {

namespace {

constexpr const char* k_ReadOnly = "Level List is read only";

// Throws unless count items fit into room slots starting at arrayIndex. The sign is tested before
// the cast, and arrayIndex > room before the subtraction, since an unsigned difference would wrap
// to a huge value. With room 5 and arrayIndex 3, 5 - 3 = 2 slots remain, so count 2 passes and
// count 3 throws; arrayIndex 5 passes only for count 0.
void CheckRoom(std::size_t count, std::size_t room, int arrayIndex) {
    if (arrayIndex < 0)
        throw Platform::ArgumentOutOfRangeError("Non-negative number required.", "arrayIndex");
    if (static_cast<std::size_t>(arrayIndex) > room || room - static_cast<std::size_t>(arrayIndex) < count)
        throw Platform::ArgumentError(
            "Destination array is not long enough to copy all the items in the collection. Check array "
            "index and length.",
            "array");
}

}  // namespace

const PlayerItem& ReadOnlyItemList::operator[](int i) const {
    const auto& entries = Entries();
    // The negative case has to be caught first: cast to size_t, -1 would become a huge number.
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size())
        throw Platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
    return entries[static_cast<std::size_t>(i)];
}

const PlayerItem& ReadOnlyItemList::operator[](std::string_view key) const {
    const PlayerItem* value = nullptr;
    // Goes through TryGetValue so that a missing id and a stale position both end in the same
    // exception, and value is non-null past this point.
    if (!TryGetValue(key, value))
        throw Platform::KeyNotFoundError("The given key '" + std::string(key) +
                                         "' was not present in the dictionary.");
    return *value;
}

std::vector<std::string> ReadOnlyItemList::Keys() const {
    std::vector<std::string> keys;
    for (const KeyValuePair& pair : Pairs())
        keys.push_back(pair.key);
    return keys;
}

std::vector<const PlayerItem*> ReadOnlyItemList::Values() const {
    std::vector<const PlayerItem*> values;
    for (const KeyValuePair& pair : Pairs())
        values.push_back(pair.value);
    return values;
}

std::vector<ReadOnlyItemList::KeyValuePair> ReadOnlyItemList::Pairs() const {
    // The index was built in list order; walking the list keeps that order without sorting by id.
    std::vector<KeyValuePair> pairs;
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keeps an entry only if the index maps its id back to this very position. When
        // OnAfterLoad has rejected the list the index is empty, so Pairs, and with it Keys, Values
        // and the pair form of CopyTo, yields nothing.
        auto it = m_LevelDictionary.find(entries[i].id);
        if (it != m_LevelDictionary.end() && it->second == i) pairs.push_back({entries[i].id, &entries[i]});
    }
    return pairs;
}

// Compares addresses, not contents: a copy of an entry with equal fields gives -1.
int ReadOnlyItemList::IndexOf(const PlayerItem* item) const {
    if (!item) return -1;
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (&entries[i] == item) return static_cast<int>(i);
    return -1;
}

bool ReadOnlyItemList::ContainsKey(std::string_view key) const {
    const PlayerItem* ignored = nullptr;
    return TryGetValue(key, ignored);
}

bool ReadOnlyItemList::TryGetValue(std::string_view key, const PlayerItem*& value) const {
    // The map's std::less<> comparator lets find take the string_view as it is, without building a
    // std::string.
    auto it = m_LevelDictionary.find(key);
    const auto& entries = Entries();
    // The position is checked against the current size too, because the list could have become
    // shorter since the index was built. On failure value is set to null, so callers never keep an
    // old pointer.
    if (it == m_LevelDictionary.end() || it->second >= entries.size()) {
        value = nullptr;
        return false;
    }
    value = &entries[it->second];
    return true;
}

bool ReadOnlyItemList::Contains(const KeyValuePair& pair) const {
    const PlayerItem* value = nullptr;
    // The pointers are compared only after the lookup succeeds; otherwise a pair with an unknown
    // id and a null value would match the null that TryGetValue leaves.
    return TryGetValue(pair.key, value) && value == pair.value;
}

void ReadOnlyItemList::CopyTo(std::span<KeyValuePair> array, int arrayIndex) const {
    const std::vector<KeyValuePair> pairs = Pairs();
    // Checked before the first assignment, so a destination that is too small is left untouched.
    CheckRoom(pairs.size(), array.size(), arrayIndex);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        array[static_cast<std::size_t>(arrayIndex) + i] = pairs[i];
}

void ReadOnlyItemList::CopyTo(std::span<const PlayerItem*> array, int arrayIndex) const {
    // Copies from the list rather than the index, so entries are delivered even when the index is
    // empty and the pair form above copies none.
    const auto& entries = Entries();
    CheckRoom(entries.size(), array.size(), arrayIndex);
    for (std::size_t i = 0; i < entries.size(); ++i)
        array[static_cast<std::size_t>(arrayIndex) + i] = &entries[i];
}

const PlayerItem* ReadOnlyItemList::GetLevelByScene(std::string_view scene) const {
    for (const PlayerItem& entry : Entries())
        if (entry.sceneName == scene) return &entry;
    return nullptr;
}

void ReadOnlyItemList::SetAt(int, const PlayerItem&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Set(std::string_view, const PlayerItem&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Insert(int, const PlayerItem&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::RemoveAt(int) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Add(const PlayerItem&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Add(const KeyValuePair&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Add(std::string_view, const PlayerItem&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
void ReadOnlyItemList::Clear() {
    throw Platform::NotSupportedError(k_ReadOnly);
}
bool ReadOnlyItemList::Remove(const PlayerItem*) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
bool ReadOnlyItemList::Remove(const KeyValuePair&) {
    throw Platform::NotSupportedError(k_ReadOnly);
}
bool ReadOnlyItemList::Remove(std::string_view) {
    throw Platform::NotSupportedError(k_ReadOnly);
}

void ReadOnlyItemList::OnAfterLoad() {
    // Built in a local map and moved into the member only once every entry has passed, so a
    // half-filled index is never seen.
    std::map<std::string, std::size_t, std::less<>> index;
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& id = entries[i].id;
        std::string problem;
        if (id.empty())
            problem = "entry " + std::to_string(i) + " has no id";
        else if (!index.emplace(id, i).second)
            problem = "entries " + std::to_string(index[id]) + " and " + std::to_string(i) +
                      " share the id \"" + id + "\"";
        if (!problem.empty()) {
            // Lookups by id fail until the list is mended; the entries stay usable by position.
            const std::string list = assetId().empty() ? TypeName() : assetId();
            Platform::Log::Error("[GAME] " + list + ": " + problem + "; the list has no index by id", this);
            // An index from an earlier load would otherwise survive and answer with positions of
            // the former list.
            m_LevelDictionary.clear();
            return;
        }
    }
    m_LevelDictionary = std::move(index);
}

}  // namespace Rampart
