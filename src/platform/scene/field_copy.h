#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/type_info.h"

namespace Platform {

// Maps the objects of a copied hierarchy to their copies, so that references inside the copy
// point at the copy. Add everything, then Seal() before lookups.
class ObjectRemap {
public:
    void Reserve(std::size_t n) { m_pairs.reserve(n); }
    void Add(const Object& from, Object& to) { m_pairs.emplace_back(from.id(), &to); }
    void Seal() {
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const auto& a, const auto& b) { return Key(a.first) < Key(b.first); });
    }
    // The copy of the object with that id, or null when it was not copied.
    Object* Find(ObjectId from) const {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), Key(from),
                                   [](const auto& p, uint64_t k) { return Key(p.first) < k; });
        return it != m_pairs.end() && it->first == from ? it->second : nullptr;
    }
    void Clear() { m_pairs.clear(); }

private:
    static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    std::vector<std::pair<ObjectId, Object*>> m_pairs;
};

// Copies every registered field of `type` (base fields first) from one object to another of the
// same type, remapping references found in `remap`. Unregistered fields are left alone.
void CopyFields(const TypeInfo& type, const void* from, void* to, const ObjectRemap& remap);
void CopyValue(const ValueType& type, const void* from, void* to, const ObjectRemap& remap);

}  // namespace Platform
