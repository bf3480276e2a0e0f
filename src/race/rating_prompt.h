#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "race/race_types.h"

namespace Runway {

// Asks for a rating after a few races. Rating or declining answers it for good; "later" asks
// again a few races on. The races run and the answer live in the preference store.
class RatingPrompt : public Platform::Component {
public:
    static constexpr const char* k_RunsKey = "RACE_RUNS";
    static constexpr const char* k_AnsweredKey = "RATE_ANSWERED";
    static constexpr const char* k_NextAskKey = "RATE_NEXT_ASK";

    Platform::Ref<Platform::SceneObject> panel;
    int runsBeforePrompt = 3;
    int remindAfterRuns = 3;
    // The store page; configured per instance.
    std::string rateUrl;

    bool isShown() const;
    void Rate();
    void Later();
    void Never();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState now, GameState old);
    void Close();
};

}  // namespace Runway
