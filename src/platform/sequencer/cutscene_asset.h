#pragma once

#include <vector>

#include "platform/scene/asset.h"
#include "platform/sequencer/track_asset.h"

namespace Platform {

enum class CutsceneDurationMode { BasedOnClips = 0, FixedLength = 1 };

// A cutscene: its tracks, played together by a director.
class CutsceneAsset : public Asset {
public:
    std::vector<Ref<TrackAsset>> tracks;
    CutsceneDurationMode durationMode = CutsceneDurationMode::BasedOnClips;
    double fixedDuration = 0.0;

    // The end of the last clip of any track (muted ones too), or the fixed length.
    double duration() const;
};

}  // namespace Platform
