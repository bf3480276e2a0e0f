#pragma once

#include <span>
#include <string>

namespace Platform {

// What a clip kind supports. Clips without Blending play at full weight from start to end
// (blend-in and blend-out are ignored); clips without Extrapolation are silent outside their span.
enum class ClipCaps : int {
    None = 0,
    Looping = 1,
    Extrapolation = 2,
    ClipIn = 4,
    SpeedMultiplier = 8,
    Blending = 16,
    BlendingAndExtrapolation = 18,
    All = -1,
};

inline bool HasCap(ClipCaps caps, ClipCaps wanted) {
    return (static_cast<int>(caps) & static_cast<int>(wanted)) == static_cast<int>(wanted);
}

// How a clip fills the time before it starts (pre) or after it ends (post), up to the
// neighbouring clip of its track or the edge of the cutscene.
enum class ClipExtrapolation { None = 0, Hold = 1, Loop = 2, PingPong = 3, Continue = 4 };

// Placement of a clip on its track, in seconds. Every clip kind of a track embeds it as its base.
struct CutsceneClip {
    std::string displayName;
    double start = 0.0;
    double duration = 1.0;
    double blendIn = 0.0;
    double blendOut = 0.0;
    ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
    ClipExtrapolation postExtrapolation = ClipExtrapolation::None;

    double end() const { return start + duration; }
};

// The effective timing of a clip once its track is built: blends widened to overlaps with the
// neighbouring clips, and the stretch of time its extrapolation covers.
struct ClipSpan {
    double start = 0.0;
    double duration = 0.0;
    double blendIn = 0.0;
    double blendOut = 0.0;
    double extrapolateFrom = 0.0;  // the clip is evaluated in [extrapolateFrom, extrapolateTo)
    double extrapolateTo = 0.0;
    ClipExtrapolation pre = ClipExtrapolation::None;
    ClipExtrapolation post = ClipExtrapolation::None;
};

// The weight of a clip at a time of the cutscene and the clip's own local time then.
struct ClipSample {
    float weight = 0.0f;
    double localTime = 0.0;
};

// The weight envelope is 1 inside the clip, rising over the blend-in and falling over the
// blend-out; an extrapolated clip takes the weight of the local time it maps to. Clips cover
// [start, end); `inclusiveEnd` also counts the end itself (the cutscene holding its last frame).
ClipSample SampleClip(const ClipSpan& span, double time, bool inclusiveEnd = false);

// The spans of one track's clips (same order as given). Overlapping clips blend over their
// overlap; a gap is filled by the earlier clip's post-extrapolation, else the later one's pre.
void BuildClipSpans(std::span<const CutsceneClip* const> clips, ClipCaps caps, std::span<ClipSpan> spans);

}  // namespace Platform
