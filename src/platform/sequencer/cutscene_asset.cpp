/*
 * Computes a cutscene's length afresh on each call, from a fixed value or the latest clip end.
 */
#include "platform/sequencer/cutscene_asset.h"

#include <algorithm>

namespace Platform {

double CutsceneAsset::duration() const {
    if (durationMode == CutsceneDurationMode::FixedLength) return std::max(0.0, fixedDuration);
    // Clips ending at 2 and 5.5 give 5.5; without clips the length stays 0.
    double end = 0.0;
    for (const Ref<TrackAsset>& track : tracks) {
        const TrackAsset* t = track.Get();
        if (!t) continue;
        for (std::size_t i = 0; i < t->clipCount(); ++i)
            end = std::max(end, t->clipAt(i).end());
    }
    return end;
}

}  // namespace Platform
