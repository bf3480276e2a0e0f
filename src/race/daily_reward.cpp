/*
 * Decides from the stored last-claim day and streak whether a reward is due, what it is worth and
 * how the streak goes on. The answers are worked out afresh from the preference store and the
 * clock, so separate DailyReward objects agree; the object itself holds just the reward list.
 * Claim is the step that writes to the store.
 */
#include "race/daily_reward.h"

#include <algorithm>
#include <limits>

#include "platform/storage/prefs.h"

namespace Runway {

namespace {

using Platform::Prefs;

DailyReward::Clock& ClockSlot() {
    static DailyReward::Clock clock;
    return clock;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // March counts as the first month, so the leap day falls at the end of a year. For 2024-03-01,
    // era is 5, yoe 24, doy 0 and doe 8766, which gives 730485 + 8766 - 719468 = 19783.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Stands for no claim yet; 0 would not do, as it is a real day, 1970-01-01.
constexpr int k_NoDay = std::numeric_limits<int>::min();

int LastDay() {
    return Prefs::HasKey(DailyReward::k_LastDayKey) ? Prefs::GetInt(DailyReward::k_LastDayKey) : k_NoDay;
}

}  // namespace

void DailyReward::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

int64_t DailyReward::DayOf(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

int64_t DailyReward::Today() {
    return DayOf(ClockSlot() ? ClockSlot()() : std::time(nullptr));
}

DailyReward::Status DailyReward::status() const {
    const int last = LastDay();
    if (last == k_NoDay) return Status::Available;
    const int64_t today = Today();
    if (today == last) return Status::ClaimedToday;
    return today > last ? Status::Available : Status::ClockBehind;
}

int DailyReward::streak() const {
    return std::max(0, Prefs::GetInt(k_StreakKey, 0));
}

int DailyReward::streakIfClaimed() const {
    if (status() != Status::Available) return streak();
    const int last = LastDay();
    const bool continues = last != k_NoDay && Today() == static_cast<int64_t>(last) + 1;
    return continues ? streak() + 1 : 1;
}

int DailyReward::rewardIfClaimed() const {
    if (m_Rewards.empty()) return 0;
    // streakIfClaimed() can be 0 when nothing is due, and the index below would then be -1. With 7
    // rewards, day 9 reads index 6.
    const int day = std::max(1, streakIfClaimed());
    return m_Rewards[static_cast<std::size_t>(std::min<int>(day, static_cast<int>(m_Rewards.size())) - 1)];
}

int DailyReward::Claim() {
    if (status() != Status::Available) return 0;
    // The coins and the new streak are worked out before the day is written: after that, status()
    // is ClaimedToday and the streak would no longer grow.
    const int coins = rewardIfClaimed();
    Prefs::SetInt(k_StreakKey, streakIfClaimed());
    Prefs::SetInt(k_LastDayKey, static_cast<int>(Today()));
    return coins;
}

}  // namespace Runway
