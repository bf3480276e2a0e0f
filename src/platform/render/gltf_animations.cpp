/*
 * Turns the animations of a parsed glTF model into engine clips, all or nothing.
 * ReadGltfAnimations makes one clip per animation, reads its events from the extras and then adds
 * one track per channel. The helpers fill the clip they are given and, when they return false,
 * leave the cause in `why`. The caller puts the animation's name in front of that cause, empties
 * the output list and stops, so a half-filled clip is not handed out.
 */
#include "platform/render/gltf_animations.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_clip.h"
#include "platform/render/gltf_accessors.h"

// The loader's implementation is the shared library's; only its declarations are read here.
#include <tiny_gltf.h>

namespace Platform {

namespace {

// A missing or unknown mode, or one that is not a string, falls back to Once and does not fail the
// animation. The comparison is case-sensitive, so "loop" also gives Once.
WrapMode WrapOf(const tinygltf::Value& extras) {
    if (!extras.IsObject() || !extras.Has("wrapMode") || !extras.Get("wrapMode").IsString())
        return WrapMode::Once;
    const std::string& w = extras.Get("wrapMode").Get<std::string>();
    if (w == "Loop") return WrapMode::Loop;
    if (w == "ClampForever") return WrapMode::ClampForever;
    return WrapMode::Once;
}

// A missing key and a value of the wrong type are treated alike, so a caller can pass a marker
// such as NAN to notice both.
double NumberOr(const tinygltf::Value& o, const char* key, double otherwise) {
    if (!o.Has(key) || !o.Get(key).IsNumber()) return otherwise;
    return o.Get(key).GetNumberAsDouble();
}

// Having no extras or no "events" key is a success that leaves the clip untouched. The events are
// gathered in a local list and reach the clip only when every entry has passed.
bool ReadEvents(const tinygltf::Value& extras, AnimationClip& clip, std::string& why) {
    if (!extras.IsObject() || !extras.Has("events")) return true;
    const tinygltf::Value& list = extras.Get("events");
    if (!list.IsArray()) {
        why = "its events are not a list";
        return false;
    }
    std::vector<AnimationEvent> events;
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tinygltf::Value& e = list.Get(static_cast<int>(i));
        // With NAN as the fallback, the one finite test refuses a time that is absent as well as
        // one that is not a number. The 0.0 fallback for the time further down is therefore never
        // taken.
        if (!e.IsObject() || !e.Has("functionName") || !e.Get("functionName").IsString() ||
            !std::isfinite(NumberOr(e, "time", NAN))) {
            why = "event " + std::to_string(i) + " needs a time and a functionName";
            return false;
        }
        AnimationEvent ev;
        ev.time = static_cast<float>(NumberOr(e, "time", 0.0));
        ev.functionName = e.Get("functionName").Get<std::string>();
        if (e.Has("stringParameter") && e.Get("stringParameter").IsString())
            ev.stringParameter = e.Get("stringParameter").Get<std::string>();
        ev.floatParameter = static_cast<float>(NumberOr(e, "floatParameter", 0.0));
        ev.intParameter = static_cast<int>(NumberOr(e, "intParameter", 0.0));
        events.push_back(std::move(ev));
    }
    clip.SetEvents(std::move(events));
    return true;
}

bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& a,
                 const tinygltf::AnimationChannel& c, const std::vector<std::string>& nodePaths,
                 AnimationClip& clip, std::string& why) {
    // The index comes from the file, so its range is tested before it is used on `nodePaths`. An
    // empty path marks a node the scene does not reach.
    if (c.target_node < 0 || c.target_node >= static_cast<int>(nodePaths.size()) ||
        nodePaths[static_cast<std::size_t>(c.target_node)].empty()) {
        why = "a channel targets no node of the scene";
        return false;
    }
    TransformTrack track;
    track.path = nodePaths[static_cast<std::size_t>(c.target_node)];
    if (c.target_path == "translation")
        track.target = TrackTarget::Translation;
    else if (c.target_path == "rotation")
        track.target = TrackTarget::Rotation;
    else if (c.target_path == "scale")
        track.target = TrackTarget::Scale;
    else {
        why = "the channel of " + track.path + " animates \"" + c.target_path + "\", which is not supported";
        return false;
    }
    if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size())) {
        why = "the channel of " + track.path + " has no sampler";
        return false;
    }
    const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
    if (s.interpolation == "STEP")
        track.interpolation = TrackInterpolation::Step;
    else if (s.interpolation == "LINEAR" || s.interpolation.empty())
        track.interpolation = TrackInterpolation::Linear;
    else {
        why = "the channel of " + track.path + " uses " + s.interpolation +
              " keys; only STEP and LINEAR are supported (export with those)";
        return false;
    }
    std::string reason;
    // Times are read as one float per key, values as track.components() floats per key. The
    // accessor's own message goes to `reason` so that the node's path can be put before it.
    if (!GltfAccessors::ReadFloats(model, s.input, 1, track.times, reason) ||
        !GltfAccessors::ReadFloats(model, s.output, track.components(), track.values, reason)) {
        why = "the keys of " + track.path + ": " + reason;
        return false;
    }
    // The message counts whole keys, not floats: a rotation with 3 times and 8 floats is reported
    // as 3 key times but 2 values.
    if (!track.IsWellFormed()) {
        why = "the channel of " + track.path + " has " + std::to_string(track.times.size()) +
              " key times but " +
              std::to_string(track.values.size() / static_cast<std::size_t>(track.components())) +
              " values, or times that do not rise";
        return false;
    }
    // This has to come before the rotations are scaled: a NaN length would compare false with the
    // 1e-5 limit below and slip through.
    for (float v : track.values)
        if (!std::isfinite(v)) {
            why = "the channel of " + track.path + " has a value that is not a number";
            return false;
        }
    if (track.target == TrackTarget::Rotation)
        for (std::size_t k = 0; k < track.values.size(); k += 4) {
            float* q = &track.values[k];
            // In double, so that a huge value does not overflow to a zero rotation.
            double square = 0.0;
            for (int i = 0; i < 4; ++i)
                square += static_cast<double>(q[i]) * q[i];
            const double length = std::sqrt(square);
            // A quaternion this short has no usable direction to divide out. Others are brought to
            // length 1: (0, 0, 0, 2) has square 4 and length 2, and becomes (0, 0, 0, 1).
            if (length < 1e-5) {
                why = "the channel of " + track.path + " has a rotation of length 0";
                return false;
            }
            for (int i = 0; i < 4; ++i)
                q[i] = static_cast<float>(q[i] / length);
        }
    // The clip starts at length 0 and grows to the latest last key: channels ending at 1.5 and 2.0
    // give 2.0.
    clip.length = std::max(clip.length, track.times.back());
    clip.tracks.push_back(std::move(track));
    return true;
}

}  // namespace

bool ReadGltfAnimations(const tinygltf::Model& model, const std::vector<std::string>& nodePaths,
                        std::vector<std::unique_ptr<AnimationClip>>& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < model.animations.size(); ++i) {
        const tinygltf::Animation& a = model.animations[i];
        const std::string name = a.name.empty() ? "animation " + std::to_string(i) : a.name;
        auto clip = std::make_unique<AnimationClip>(name, 0.0f, WrapOf(a.extras));
        std::string why;
        bool ok = ReadEvents(a.extras, *clip, why);
        // Testing `ok` in the condition stops at the first bad channel, so `why` still holds that
        // channel's cause.
        for (std::size_t c = 0; ok && c < a.channels.size(); ++c)
            ok = ReadChannel(model, a, a.channels[c], nodePaths, *clip, why);
        if (ok && clip->tracks.empty()) {
            why = "it has no channels";
            ok = false;
        }
        if (!ok) {
            error = "the animation \"" + name + "\" is damaged: " + why;
            out.clear();
            return false;
        }
        clip->length = std::max(clip->length, 1.0f / 60.0f);  // a pose keyed once still lasts a frame
        out.push_back(std::move(clip));
    }
    return true;
}

}  // namespace Platform
