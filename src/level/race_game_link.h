#pragma once

#include "platform/scene/object.h"

namespace Rampart {

// The race mode's game manager as the ride levels see it: they start it on their first frame and
// stop it when they end. The race mode's manager implements this and registers its single
// instance here; a destroyed instance reads as absent.
class IRaceGameManager {
public:
    virtual ~IRaceGameManager() = default;
    virtual void StartGame() = 0;
    virtual void GameOver() = 0;
};

class RaceGameLink {
public:
    static IRaceGameManager* instance() { return s_Instance.Get(); }
    static bool instanceExists() { return static_cast<bool>(s_Instance); }
    // `manager` must be an engine object (the race mode's manager component).
    static void Register(IRaceGameManager* manager) { s_Instance = manager; }
    static void Unregister(IRaceGameManager* manager) {
        if (s_Instance.Get() == manager) s_Instance.Reset();
    }

private:
    static inline Platform::Ref<IRaceGameManager> s_Instance;
};

}  // namespace Rampart
