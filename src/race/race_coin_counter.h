#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "race/race_types.h"

namespace Runway {

class PopText;

// The coins taken in this race, shown at the top; when the race ends they go into the
// player's purse (the persistent game manager's coins) when there is one.
class RaceCoinCounter : public Platform::Component {
public:
    Platform::Ref<PopText> display;

    static RaceCoinCounter* Instance() { return s_Instance.Get(); }

    void AddCoins(int amount);
    int coins() const { return m_Coins; }
    // Coins of this race already handed to the purse.
    int banked() const { return m_Banked; }
    void Bank();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState now, GameState old);

    int m_Coins = 0;
    int m_Banked = 0;
    static inline Platform::Ref<RaceCoinCounter> s_Instance;
};

}  // namespace Runway
