/*
 * Checks a balance that can be spent and topped up, and a gainer that pays into it while it is
 * ticked. The balance tests count change events alongside the amounts, because an operation that
 * changes nothing must stay silent. The gainer works on a balance handed over by pointer, and the
 * tests advance the world and the gainer by the same step.
 */
#include <gtest/gtest.h>

#include "core/currency.h"
#include "platform/scene/errors.h"
#include "support/world_fixture.h"

using namespace Rampart;

namespace {

TEST(CurrencyTest, PurchasesAtTheBoundaryAndEvents) {
    struct Case {
        int money, cost;
        bool ok;
        int left, events;
    };
    // Exactly enough money is enough: 50 for 50 leaves 0. A free purchase succeeds but raises no
    // event, since the balance stays at 10.
    for (Case c : {Case{50, 50, true, 0, 1}, Case{49, 50, false, 49, 0}, Case{10, 0, true, 10, 0}}) {
        Currency money(c.money);
        int events = 0;
        money.currencyChanged.Subscribe([&] { ++events; });
        EXPECT_EQ(money.TryPurchase(c.cost), c.ok);
        EXPECT_EQ(money.currentCurrency, c.left);
        EXPECT_EQ(events, c.events);
    }
    Currency money(5);
    int events = 0;
    money.currencyChanged.Subscribe([&] { ++events; });
    money.AddCurrency(0);
    EXPECT_EQ(events, 0);
    // AddCurrency has no floor at zero: 5 - 7 leaves -2, with one event.
    money.AddCurrency(-7);
    EXPECT_EQ(money.currentCurrency, -2);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(money.CanAfford(1));
}

class GainerTest : public Testing::WorldTest {};

TEST_F(GainerTest, PaysAtItsRateWhileTicked) {
    Currency money(0);
    CurrencyGainer gainer;
    std::vector<int> differences;
    gainer.currencyChanged.Subscribe(
        [&](CurrencyChangeInfo info) { differences.push_back(info.difference); });
    // Five units at a rate of 2 per second means a payment every 0.5 s, so one second brings two
    // payments and 10 in all.
    gainer.Initialize(&money, 5, 2.0f);
    for (int i = 0; i < 50; ++i) {  // 1 s in 0.02 s frames
        world->Frame(0.02f);
        gainer.Tick(0.02f);
    }
    EXPECT_EQ(money.currentCurrency, 10);
    EXPECT_EQ(differences, (std::vector<int>{5, 5}));
}

TEST_F(GainerTest, ZeroRateNeverPaysAndNegativeRateFails) {
    Currency money(0);
    CurrencyGainer gainer;
    gainer.Initialize(&money, 5, 0.0f);
    for (int i = 0; i < 100; ++i) {
        world->Frame(0.5f);
        gainer.Tick(0.5f);
    }
    EXPECT_EQ(money.currentCurrency, 0);
    try {
        gainer.UpdateGainRate(-1.0f);
        FAIL() << "expected an error";
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName(), "currencyGainRate");
    }
}

}  // namespace
