#pragma once

#include "platform/scene/object.h"

namespace Rampart {

// The race mode's score keeper as the collectibles see it: a cleared thing adds a point when a
// race is running. The race mode's score keeper implements this and registers its single
// instance here; a destroyed instance reads as absent.
class IRaceScore {
public:
    virtual ~IRaceScore() = default;
    virtual void AddScore(int points) = 0;
};

class RaceScoreLink {
public:
    static IRaceScore* instance() { return s_Instance.Get(); }
    // `score` must be an engine object (the race mode's score keeper component).
    static void Register(IRaceScore* score) { s_Instance = score; }
    static void Unregister(IRaceScore* score) {
        if (s_Instance.Get() == score) s_Instance.Reset();
    }

private:
    static inline Platform::Ref<IRaceScore> s_Instance;
};

}  // namespace Rampart
