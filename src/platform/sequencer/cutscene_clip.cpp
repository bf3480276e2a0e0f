/*
 * Turns the authored placement of a track's clips into effective spans, then reads from a span how
 * strongly its clip plays at a given time and where in the clip that time falls. BuildClipSpans
 * runs for a track while the director builds its graph; SampleClip then runs for each clip of the
 * graph in every evaluation. Overlaps and gaps are settled up front, so sampling needs one span
 * alone and knows nothing of its neighbours.
 */
#include "platform/sequencer/cutscene_clip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

// The blend envelope at a local time within [0, duration].
float Envelope(const ClipSpan& span, double local) {
    // The lower of the two ramps wins, and a zero blend is skipped so nothing is divided by zero.
    // With duration 4, blend-in 1 and blend-out 2, local times 0.5 and 3 both give 0.5.
    double w = 1.0;
    if (span.blendIn > 0.0) w = std::min(w, std::clamp(local / span.blendIn, 0.0, 1.0));
    if (span.blendOut > 0.0) w = std::min(w, std::clamp((span.duration - local) / span.blendOut, 0.0, 1.0));
    return static_cast<float>(w);
}

// Local time of an extrapolated clip; `offset` is the time past the end (post) or before the
// start (pre, negative).
double Extrapolate(ClipExtrapolation mode, double offset, double duration, bool before) {
    const double raw = before ? offset : duration + offset;
    switch (mode) {
        case ClipExtrapolation::Hold:
            return before ? 0.0 : duration;
        case ClipExtrapolation::Loop: {
            if (duration <= 0.0) return 0.0;
            // fmod keeps the sign of its first argument, so times before the start need the shift
            // below: offset -1 with duration 4 gives -1, then 3.
            const double r = std::fmod(raw, duration);
            return r < 0.0 ? r + duration : r;
        }
        case ClipExtrapolation::PingPong: {
            if (duration <= 0.0) return 0.0;
            // A trip there and back lasts twice the duration: 1 second past the end of a 4 second
            // clip, raw is 5 and folds back to 3.
            double r = std::fmod(std::abs(raw), 2.0 * duration);
            return r > duration ? 2.0 * duration - r : r;
        }
        case ClipExtrapolation::Continue:
            return raw;
        case ClipExtrapolation::None:
            break;
    }
    return 0.0;
}

}  // namespace

ClipSample SampleClip(const ClipSpan& span, double time, bool inclusiveEnd) {
    const double end = span.start + span.duration;
    if (time >= span.start && (time < end || (inclusiveEnd && time == end && span.duration > 0.0))) {
        const double local = time - span.start;
        return {Envelope(span, local), local};
    }
    if (time < span.start && time >= span.extrapolateFrom && span.pre != ClipExtrapolation::None) {
        const double local = Extrapolate(span.pre, time - span.start, span.duration, true);
        // Continue can map to a local time outside the clip; it is clamped for the weight only and
        // returned as it is.
        return {Envelope(span, std::clamp(local, 0.0, span.duration)), local};
    }
    if (time >= end && time < span.extrapolateTo && span.post != ClipExtrapolation::None) {
        const double local = Extrapolate(span.post, time - end, span.duration, false);
        return {Envelope(span, std::clamp(local, 0.0, span.duration)), local};
    }
    return {};
}

void BuildClipSpans(std::span<const CutsceneClip* const> clips, ClipCaps caps, std::span<ClipSpan> spans) {
    const std::size_t n = clips.size();
    const bool blending = HasCap(caps, ClipCaps::Blending);
    const bool extrapolating = HasCap(caps, ClipCaps::Extrapolation);
    for (std::size_t i = 0; i < n; ++i) {
        const CutsceneClip& c = *clips[i];
        ClipSpan& s = spans[i];
        s = {};
        s.start = c.start;
        s.duration = std::isfinite(c.duration) ? std::max(0.0, c.duration) : 0.0;
        if (blending) {
            s.blendIn = std::isfinite(c.blendIn) ? std::max(0.0, c.blendIn) : 0.0;
            s.blendOut = std::isfinite(c.blendOut) ? std::max(0.0, c.blendOut) : 0.0;
        }
        s.extrapolateFrom = s.start;
        s.extrapolateTo = s.start + s.duration;
        if (extrapolating) {
            s.pre = c.preExtrapolation;
            s.post = c.postExtrapolation;
        }
    }
    // Neighbours in time order: overlaps become blends, gaps go to an extrapolating neighbour.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // Sorting indices leaves the spans in the caller's order; clips with equal starts keep their
    // given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].start < spans[b].start; });
    for (std::size_t k = 0; k < n; ++k) {
        ClipSpan& s = spans[order[k]];
        ClipSpan* prev = k > 0 ? &spans[order[k - 1]] : nullptr;
        ClipSpan* next = k + 1 < n ? &spans[order[k + 1]] : nullptr;
        if (blending && next) {
            // With A from 0 to 4 and B starting at 3, the overlap is 1 second: at 3.25 A weighs
            // 0.75 and B 0.25.
            const double overlap = s.start + s.duration - next->start;
            if (overlap > 0.0) {
                s.blendOut = std::max(s.blendOut, std::min(overlap, s.duration));
                next->blendIn = std::max(next->blendIn, std::min(overlap, next->duration));
            }
        }
        if (s.post != ClipExtrapolation::None)
            s.extrapolateTo = next ? std::max(s.start + s.duration, next->start) : INFINITY;
        if (s.pre != ClipExtrapolation::None) {
            // The earlier clip's post-extrapolation has first claim on the gap; this clip's range
            // before its start is then empty.
            const bool gapTaken = prev && prev->post != ClipExtrapolation::None;
            s.extrapolateFrom = gapTaken ? s.start
                                : prev   ? std::min(s.start, prev->start + prev->duration)
                                         : -INFINITY;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        ClipSpan& s = spans[i];
        // Blends longer together than the clip shrink in proportion, so the ramps meet without
        // crossing: 3 and 3 in a 4 second clip become 2 and 2.
        const double both = s.blendIn + s.blendOut;
        if (both > s.duration && both > 0.0) {
            s.blendIn *= s.duration / both;
            s.blendOut *= s.duration / both;
        }
    }
}

}  // namespace Platform
