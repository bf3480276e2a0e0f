#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace Platform::PhysicsInternal {

namespace {
uint32_t Hash(uint64_t key) {
    return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32);
}
bool ByKey(const TouchingPair& a, const TouchingPair& b) {
    return a.key < b.key;
}
}  // namespace

void ContactTracker::Clear() {
    m_previous.clear();
    m_current.clear();
    m_next.clear();
}

int ContactTracker::TouchingCount(std::span<const uint32_t> lives) const {
    int n = 0;
    for (const TouchingPair& p : m_previous)
        n += Current(p, lives) ? 1 : 0;
    return n;
}

void ContactTracker::Index(const std::vector<TouchingPair>& pairs) {
    std::size_t size = 16;
    while (size < 2 * pairs.size())
        size *= 2;
    m_table.assign(size, Entry{});
    m_mask = static_cast<uint32_t>(size - 1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        uint32_t h = Hash(pairs[i].key) & m_mask;
        while (m_table[h].at != 0)
            h = (h + 1) & m_mask;
        m_table[h] = Entry{pairs[i].key, static_cast<uint32_t>(i + 1)};
    }
}

int ContactTracker::Find(uint64_t key) const {
    for (uint32_t h = Hash(key) & m_mask;; h = (h + 1) & m_mask) {
        const Entry& e = m_table[h];
        if (e.at == 0) return -1;
        if (e.key == key) return static_cast<int>(e.at - 1);
    }
}

void ContactTracker::Finish(ContactSink& sink, float enterDistance, std::span<const uint32_t> lives) {
    Index(m_previous);
    // Grown with headroom: assign alone would reallocate at every new largest pair count.
    if (m_seen.capacity() < m_previous.size()) m_seen.reserve(m_previous.size() + m_previous.size() / 2);
    m_seen.assign(m_previous.size(), 0);
    m_next.clear();
    m_entered.clear();
    m_exited.clear();
    for (const TouchingPair& c : m_current) {
        const int p = Find(c.key);
        if (p >= 0) {
            if (m_seen[p]) continue;  // the pair's second manifold
            m_seen[p] = 1;
            const TouchingPair& old = m_previous[static_cast<std::size_t>(p)];
            // The same colliders in the same lives: still touching. (A collider that left and
            // came back starts its pairs over.)
            if (old.trigger == c.trigger && old.firstLife == c.firstLife && old.secondLife == c.secondLife) {
                m_next.push_back(c);
                continue;
            }
        }
        if (!c.trigger && c.distance > enterDistance) continue;  // near, not touching yet
        m_next.push_back(c);
        m_entered.push_back(c);
    }
    for (std::size_t i = 0; i < m_previous.size(); ++i) {
        const TouchingPair& p = m_previous[i];
        if (!m_seen[i] && Current(p, lives)) m_exited.push_back(p);
    }
    // Callbacks in a fixed order, whatever order Bullet found the pairs in.
    std::sort(m_exited.begin(), m_exited.end(), ByKey);
    std::sort(m_entered.begin(), m_entered.end(), ByKey);
    // A new pair found in two manifolds enters once and is kept once.
    auto sameKey = [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; };
    const std::size_t entered = m_entered.size();
    m_entered.erase(std::unique(m_entered.begin(), m_entered.end(), sameKey), m_entered.end());
    if (m_entered.size() != entered) {
        std::sort(m_next.begin(), m_next.end(), ByKey);
        m_next.erase(std::unique(m_next.begin(), m_next.end(), sameKey), m_next.end());
    }
    for (const TouchingPair& p : m_exited)
        sink.PairExited(p);
    for (const TouchingPair& p : m_entered)
        sink.PairEntered(p);
    m_previous.swap(m_next);
}

}  // namespace Platform::PhysicsInternal
