#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace Platform::PhysicsInternal {

void ContactTracker::Clear() {
    m_previous.clear();
    m_current.clear();
    m_next.clear();
}

void ContactTracker::Finish(ContactSink& sink, float enterDistance) {
    std::sort(m_current.begin(), m_current.end(), [](const TouchingPair& a, const TouchingPair& b) {
        return a.key != b.key ? a.key < b.key : a.distance < b.distance;
    });
    // A pair may come in several contact manifolds; the closest one speaks for it.
    m_current.erase(std::unique(m_current.begin(), m_current.end(),
                                [](const TouchingPair& a, const TouchingPair& b) { return a.key == b.key; }),
                    m_current.end());

    m_next.clear();
    std::size_t i = 0, j = 0;
    const std::size_t np = m_previous.size(), nc = m_current.size();
    auto exited = [&](const TouchingPair& p) {
        if (sink.IsLive(p.first, p.firstLife) && sink.IsLive(p.second, p.secondLife)) sink.PairExited(p);
    };
    auto arrived = [&](const TouchingPair& c) {
        if (!c.trigger && c.distance > enterDistance) return;  // near, not touching yet
        m_next.push_back(c);
        sink.PairEntered(c);
    };
    while (i < np || j < nc) {
        if (j == nc || (i < np && m_previous[i].key < m_current[j].key)) {
            exited(m_previous[i++]);
        } else if (i == np || m_current[j].key < m_previous[i].key) {
            arrived(m_current[j++]);
        } else {
            const TouchingPair& p = m_previous[i++];
            const TouchingPair& c = m_current[j++];
            if (p.firstLife == c.firstLife && p.secondLife == c.secondLife && p.trigger == c.trigger)
                m_next.push_back(c);
            else
                arrived(c);  // one side left and came back: the old pair ended silently
        }
    }
    m_previous.swap(m_next);
}

}  // namespace Platform::PhysicsInternal
