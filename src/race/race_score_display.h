#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Runway {

class PopText;

// The score and the best score at the top of the race screen.
class RaceScoreDisplay : public Platform::Component {
public:
    Platform::Ref<PopText> score;
    Platform::Ref<PopText> best;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnScore(int value);
    void OnBest(int value);
};

}  // namespace Runway
