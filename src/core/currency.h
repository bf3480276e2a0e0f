#pragma once

#include <cstdlib>
#include <memory>

#include "core/timer.h"
#include "platform/scene/event.h"

namespace Rampart {

// A change of the level's money, from the previous and the current amount.
struct CurrencyChangeInfo {
    int previousCurrency = 0;
    int currentCurrency = 0;
    int difference = 0;
    int absoluteDifference = 0;

    CurrencyChangeInfo() = default;
    CurrencyChangeInfo(int previous, int current)
        : previousCurrency(previous),
          currentCurrency(current),
          difference(current - previous),
          absoluteDifference(std::abs(current - previous)) {}
};

// The money of one tower level, separate from the game's coins.
class Currency {
public:
    explicit Currency(int startingCurrency) { ChangeCurrency(startingCurrency); }

    int currentCurrency = 0;
    Platform::Event<> currencyChanged;

    void AddCurrency(int increment) { ChangeCurrency(increment); }
    // Zero changes nothing and raises nothing.
    void ChangeCurrency(int increment);
    bool TryPurchase(int cost);
    bool CanAfford(int cost) const { return currentCurrency >= cost; }
};

// A steady income paid into a currency while its owner ticks it.
class CurrencyGainer {
public:
    int constantCurrencyAddition = 0;
    float constantCurrencyGainRate = 0.0f;
    Platform::Event<CurrencyChangeInfo> currencyChanged;
    Currency* currency = nullptr;

    void Initialize(Currency* c, int gainAddition, float gainRate);
    void Initialize(Currency* c);
    // Throws ArgumentOutOfRangeError for a negative rate; a rate of 0 never pays.
    void UpdateGainRate(float currencyGainRate);
    // Advances by the current frame's scaled time; the argument is kept for callers' symmetry.
    void Tick(float deltaTime);
    void ConstantGain();

    const RepeatingTimer* gainTimer() const { return m_GainTimer.get(); }

private:
    std::unique_ptr<RepeatingTimer> m_GainTimer;
};

}  // namespace Rampart
