#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/object.h"

namespace Rampart {

struct WeightedAudioClip {
    Platform::Ref<Platform::AudioClip> clip;
    int weight = 1;
};

// Clips chosen at random by their weights.
class WeightedAudioList {
public:
    std::vector<WeightedAudioClip> weightedItems;

    // Null for an empty list. The total weight is worked out on first use and kept.
    Platform::AudioClip* WeightedSelection();

private:
    int m_WeightSum = -1;
};

}  // namespace Rampart
