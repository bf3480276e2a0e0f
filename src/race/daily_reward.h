#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <vector>

namespace Runway {

// The daily reward's rules, kept in the preference store: one reward per calendar day; claiming
// on the day after the last claim lengthens the streak, a missed day starts it again at 1. A
// clock that reads earlier than the last claim (set back by hand) gives nothing until the last
// claimed day has passed again, and leaves the streak as it was.
class DailyReward {
public:
    static constexpr const char* k_LastDayKey = "DAILY_LAST_DAY";
    static constexpr const char* k_StreakKey = "DAILY_STREAK";

    enum class Status { Available, ClaimedToday, ClockBehind };

    // Seconds since 1970 by the device clock; replaceable for tests.
    using Clock = std::function<std::time_t()>;
    static void SetClock(Clock clock);
    // The local calendar day of a clock reading, counted from 1970-01-01.
    static int64_t DayOf(std::time_t seconds);
    static int64_t Today();

    explicit DailyReward(std::vector<int> rewards) : m_Rewards(std::move(rewards)) {}

    Status status() const;
    // The streak a claim today would make (1 after a missed day or the first time), or the
    // current one when nothing can be claimed.
    int streakIfClaimed() const;
    int streak() const;
    // The coins a claim today would give: the reward for that day of the streak (the last
    // reward repeats once the streak is longer than the list).
    int rewardIfClaimed() const;
    // Records today's claim and returns its coins; 0, recording nothing, when nothing is due.
    int Claim();

private:
    std::vector<int> m_Rewards;
};

}  // namespace Runway
