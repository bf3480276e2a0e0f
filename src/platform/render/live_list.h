#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Platform {

// The components a world system steps each frame, in the order they were added. Safe against
// adds and removes from inside a walk: removed entries are skipped and dropped when the
// outermost walk ends; added ones wait for the next walk. No allocation once warm.
template <class T>
class LiveList {
public:
    void Add(T* item) {
        if (!item || Contains(item)) return;
        m_items.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return;
        if (m_depth > 0) {
            *it = nullptr;
            m_holes = true;
        } else {
            m_items.erase(it);
        }
    }
    bool Contains(const T* item) const {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }
    std::size_t size() const { return m_items.size(); }

    template <class F>
    void ForEach(F&& f) {
        ++m_depth;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = m_items[i]) f(*item);
        if (--m_depth == 0 && m_holes) {
            m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
            m_holes = false;
        }
    }

private:
    std::vector<T*> m_items;
    int m_depth = 0;
    bool m_holes = false;
};

}  // namespace Platform
