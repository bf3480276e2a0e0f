#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/autoplay.h"
#include "platform/scene/math.h"
#include "towers/int_vector2.h"

namespace Rampart {

class GameUI;
class LevelManager;

// Plays a tower level through its HUD by touch alone, as a player would: it builds the cheapest
// towers it can afford on the first placement grid, starts the waves, keeps building and
// upgrading with the money that comes in, and reports each wave and the result.
class TowerLevelAutoplayer : public Platform::IAutoplayer {
public:
    explicit TowerLevelAutoplayer(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

    // Print each line as it happens (the headless runner's output); tests turn it off.
    bool echo = true;

    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override;
    bool finished() const override { return m_Finished; }
    std::string Result() const override { return m_Result; }
    const std::vector<std::string>& lines() const { return m_Lines; }

private:
    using Step = std::function<void(Platform::World&, Platform::ScriptedInput&)>;
    void Plan(Platform::World& world, LevelManager& level, GameUI& ui);
    void Then(int waitFrames, Step step) { m_Steps.push_back({waitFrames, std::move(step)}); }
    void Tap(const Platform::Vector2& at);
    void Say(const std::string& line);
    bool TryBuild(Platform::World& world, LevelManager& level);
    bool TryUpgrade(Platform::World& world, LevelManager& level);

    struct Pending {
        int wait = 0;
        Step run;
    };
    std::string m_SceneName;
    std::deque<Pending> m_Steps;
    int m_Wait = 0;
    int m_LastWave = 0;
    int m_Built = 0;
    int m_Upgraded = 0;
    bool m_WavesStarted = false;
    bool m_Finished = false;
    std::string m_Result;
    std::vector<std::string> m_Lines;
};

}  // namespace Rampart
