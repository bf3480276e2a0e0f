/*
 * Checks two unrelated parts of a tower: the pure angle wrapping of the targetter, as a table of
 * pairs, and the timed payments of the currency affector. The payments run in a stepped world and
 * are read both from the change event and from the balance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/level_manager.h"
#include "tower_fixture.h"
#include "towers/currency_affector.h"
#include "towers/targetter.h"

namespace Rampart {
namespace {

TEST(Targetter, Wrap180) {
    struct Case {
        float in, out;
    };
    // The ends of the range keep their sign: 180 and -180 both stay as they are, and 540 becomes
    // 180.
    for (const Case& c : {Case{190, -170}, Case{-190, 170}, Case{540, 180}, Case{180, 180}, Case{-180, -180},
                          Case{359, -1}, Case{45, 45}, Case{-720, 0}})
        EXPECT_FLOAT_EQ(Targetter::Wrap180(c.in), c.out) << c.in;
}

class CurrencyAffectorTest : public Testing::TowerTest {};

TEST_F(CurrencyAffectorTest, PaysItsAmountEachPeriodOnlyWhileEnabled) {
    Testing::DrivenLevelManager* manager = MakeLevelManager();
    CurrencyAffector* affector = nullptr;
    {
        Platform::World::ConstructionScope scope(*world);
        affector = Make("mint")->Add<CurrencyAffector>();
        affector->currencyGainer.constantCurrencyAddition = 5;
        affector->currencyGainer.constantCurrencyGainRate = 2;
        affector->SetEnabled(false);  // as a tower does outside the spawning states
    }
    Frames(1);
    std::vector<int> differences;
    affector->currencyGainer.currencyChanged.Subscribe(
        [&differences](CurrencyChangeInfo info) { differences.push_back(info.difference); });
    const int start = manager->currency()->currentCurrency;
    // One second would bring two payments at this rate, so an unchanged balance is no unfinished
    // period.
    Frames(50, 0.02f);
    EXPECT_EQ(manager->currency()->currentCurrency, start) << "a disabled affector pays nothing";

    affector->SetEnabled(true);
    Frames(100, 0.02f);  // 2 s at 2 payments a second
    EXPECT_EQ(differences, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(manager->currency()->currentCurrency, start + 20);
}

}  // namespace
}  // namespace Rampart
