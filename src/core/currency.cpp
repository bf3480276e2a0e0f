/*
 * Applies purchases and timed income to a money amount. Ticking a CurrencyGainer advances its
 * repeating timer, which calls ConstantGain, and that pays through Currency, so listeners on
 * either object are told. Initialize comes first, as it sets the currency to pay into and makes
 * the timer.
 */
#include "core/currency.h"

#include "platform/scene/errors.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

void Currency::ChangeCurrency(int increment) {
    if (increment == 0) return;
    currentCurrency += increment;
    currencyChanged.Raise();
}

bool Currency::TryPurchase(int cost) {
    // Spending down to exactly zero is allowed: with 100 held, a cost of 100 succeeds, while 101
    // fails and leaves the amount untouched.
    if (currentCurrency - cost < 0) return false;
    ChangeCurrency(-cost);
    return true;
}

void CurrencyGainer::Initialize(Currency* c, int gainAddition, float gainRate) {
    constantCurrencyAddition = gainAddition;
    constantCurrencyGainRate = gainRate;
    currency = c;
    UpdateGainRate(gainRate);
}

void CurrencyGainer::Initialize(Currency* c) {
    currency = c;
    UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::UpdateGainRate(float currencyGainRate) {
    if (currencyGainRate < 0.0f)
        throw Platform::ArgumentOutOfRangeError("Specified argument was out of the range of valid values.",
                                                "currencyGainRate");
    constantCurrencyGainRate = currencyGainRate;
    // The period is the inverse of the rate: 4 gives 0.25, and 0 gives infinity. A later call
    // retimes the existing timer instead of making another.
    const float period = 1.0f / currencyGainRate;
    if (m_GainTimer)
        m_GainTimer->SetTime(period > 0.0f ? period : 0.1f);
    else
        m_GainTimer = std::make_unique<RepeatingTimer>(period, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float /*deltaTime*/) {
    if (m_GainTimer) m_GainTimer->Tick(Platform::Time::deltaTime());
}

void CurrencyGainer::ConstantGain() {
    if (!currency) return;
    const int previous = currency->currentCurrency;
    currency->AddCurrency(constantCurrencyAddition);
    // Currency has already raised its own event by now; this one carries the amounts, so 100 plus
    // 5 reports 100, 105 and a difference of 5.
    currencyChanged.Raise(CurrencyChangeInfo(previous, currency->currentCurrency));
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::CurrencyGainer) {
    type.Field("constantCurrencyAddition", &Self::constantCurrencyAddition)
        .Field("constantCurrencyGainRate", &Self::constantCurrencyGainRate);
}
