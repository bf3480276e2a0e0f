#include "platform/physics/pair_links.h"

#include <algorithm>

namespace Platform::PhysicsInternal {

std::vector<PairLinks::Link>& PairLinks::ListOf(int slot) {
    if (slot >= static_cast<int>(m_links.size())) m_links.resize(static_cast<std::size_t>(slot) + 1);
    std::vector<Link>& list = m_links[static_cast<std::size_t>(slot)];
    // Room for a unit's usual few pairs from the start; wide triggers grow to their largest crowd.
    if (list.capacity() == 0) list.reserve(kInitialRoom);
    return list;
}

btBroadphasePair* PairLinks::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int sa = SlotOf(a), sb = SlotOf(b);
    if (sa < 0 || sb < 0 || sa == sb) return nullptr;
    ListOf(std::max(sa, sb));  // both lists exist before either is held
    std::vector<Link>& la = ListOf(sa);
    std::vector<Link>& lb = ListOf(sb);
    // A list that outgrows its room is in a crowd: grow it well ahead, so that a range trigger
    // drifting over ever denser spots does not allocate again at each new largest crowd.
    for (std::vector<Link>* list : {&la, &lb})
        if (list->size() == list->capacity()) list->reserve(list->capacity() * 4);
    la.push_back({sb, static_cast<int>(lb.size()), b});
    lb.push_back({sa, static_cast<int>(la.size()) - 1, a});
    return nullptr;
}

void* PairLinks::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                       btDispatcher* /*dispatcher*/) {
    Unlink(SlotOf(a), SlotOf(b));
    return nullptr;
}

void PairLinks::Unlink(int a, int b) {
    if (a < 0 || b < 0 || a >= static_cast<int>(m_links.size()) || b >= static_cast<int>(m_links.size()))
        return;
    // Search the shorter list: a unit's few pairs rather than a wide trigger's many.
    const bool fromA =
        m_links[static_cast<std::size_t>(a)].size() <= m_links[static_cast<std::size_t>(b)].size();
    const int self = fromA ? a : b, other = fromA ? b : a;
    const std::vector<Link>& list = m_links[static_cast<std::size_t>(self)];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].other != other) continue;
        const int back = list[i].back;
        RemoveAt(self, static_cast<int>(i));
        RemoveAt(other, back);
        return;
    }
}

// Takes one link out of a list by moving the last into its place; the moved link's twin learns
// its new position.
void PairLinks::RemoveAt(int slot, int index) {
    std::vector<Link>& list = m_links[static_cast<std::size_t>(slot)];
    const auto i = static_cast<std::size_t>(index);
    if (i + 1 != list.size()) {
        list[i] = list.back();
        m_links[static_cast<std::size_t>(list[i].other)][static_cast<std::size_t>(list[i].back)].back = index;
    }
    list.pop_back();
}

}  // namespace Platform::PhysicsInternal
