// Registration of the animation types: clips, controllers and state behaviours as data assets,
// the animator and the clip player as components, their parts as records.

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/state_behaviour.h"
#include "platform/scene/reflection.h"

// Each string is the registered name of the enumerator beside it. The two are independent:
// renaming an enumerator leaves the registered name as it was, while editing the string changes
// the name itself. The same holds for the fields, properties and methods below.
PLATFORM_REFLECT(Platform::WrapMode) {
    type.Value("Once", Self::Once).Value("Loop", Self::Loop).Value("ClampForever", Self::ClampForever);
}

// AnimationClip::Sample does arithmetic on these enumerators, so their numeric order matters:
// position, Euler angles, scale, each as X, Y, Z from 0. LocalEulerY as 4 gives 4 / 3 = 1, the
// Euler group, and 4 % 3 = 1, the y axis. A new property cannot be slipped in between without
// changing that code.
PLATFORM_REFLECT(Platform::AnimatedProperty) {
    type.Value("LocalPositionX", Self::LocalPositionX)
        .Value("LocalPositionY", Self::LocalPositionY)
        .Value("LocalPositionZ", Self::LocalPositionZ)
        .Value("LocalEulerX", Self::LocalEulerX)
        .Value("LocalEulerY", Self::LocalEulerY)
        .Value("LocalEulerZ", Self::LocalEulerZ)
        .Value("LocalScaleX", Self::LocalScaleX)
        .Value("LocalScaleY", Self::LocalScaleY)
        .Value("LocalScaleZ", Self::LocalScaleZ);
}

PLATFORM_REFLECT(Platform::AnimationEvent) {
    type.Field("time", &Self::time)
        .Field("functionName", &Self::functionName)
        .Field("stringParameter", &Self::stringParameter)
        .Field("floatParameter", &Self::floatParameter)
        .Field("intParameter", &Self::intParameter);
}

// One curve drives one axis of one property, so moving an object freely takes three of them. An
// empty path means the root that the clip is sampled on.
PLATFORM_REFLECT(Platform::ClipCurve) {
    type.Field("path", &Self::path).Field("property", &Self::property).Field("curve", &Self::curve);
}

// Decides how a track's values are read: Sample uses SampleVector for Translation and Scale, three
// floats a key, and SampleRotation for Rotation, four floats a key.
PLATFORM_REFLECT(Platform::TrackTarget) {
    type.Value("Translation", Self::Translation)
        .Value("Rotation", Self::Rotation)
        .Value("Scale", Self::Scale);
}

// Step holds the value of the earlier key until the next one is reached; Linear blends the two
// keys, with Slerp in the case of rotations.
PLATFORM_REFLECT(Platform::TrackInterpolation) {
    type.Value("Step", Self::Step).Value("Linear", Self::Linear);
}

// times holds one number per key and values the components of all keys in one flat array. Nothing
// ties the two together at registration; HasEveryValue compares them, so a rotation track of 5
// keys needs 20 values, and Sample skips a track that does not match.
PLATFORM_REFLECT(Platform::TransformTrack) {
    type.Field("path", &Self::path)
        .Field("target", &Self::target)
        .Field("interpolation", &Self::interpolation)
        .Field("times", &Self::times)
        .Field("values", &Self::values);
}

// The events are a property rather than a field because they have to stay in time order: SetEvents
// sorts whatever it is given, and the binary search in AddEvent relies on that order. Curves and
// tracks are plain fields and are taken as they come.
PLATFORM_REFLECT(Platform::AnimationClip) {
    type.Field("name", &Self::name)
        .Field("length", &Self::length)
        .Field("wrapMode", &Self::wrapMode)
        .Field("curves", &Self::curves)
        .Field("tracks", &Self::tracks)
        .Property("events", &Self::events, &Self::SetEvents);
}

PLATFORM_REFLECT(Platform::AnimatorParameterType) {
    type.Value("Float", Self::Float)
        .Value("Int", Self::Int)
        .Value("Bool", Self::Bool)
        .Value("Trigger", Self::Trigger);
}

PLATFORM_REFLECT(Platform::AnimatorConditionMode) {
    type.Value("If", Self::If)
        .Value("IfNot", Self::IfNot)
        .Value("Greater", Self::Greater)
        .Value("Less", Self::Less)
        .Value("Equals", Self::Equals)
        .Value("NotEqual", Self::NotEqual);
}

// There is one default for each kind of stored value, and the type field tells which kind the
// parameter is.
PLATFORM_REFLECT(Platform::AnimatorParameter) {
    type.Field("name", &Self::name)
        .Field("type", &Self::type)
        .Field("defaultFloat", &Self::defaultFloat)
        .Field("defaultInt", &Self::defaultInt)
        .Field("defaultBool", &Self::defaultBool);
}

PLATFORM_REFLECT(Platform::AnimatorCondition) {
    type.Field("mode", &Self::mode).Field("parameter", &Self::parameter).Field("threshold", &Self::threshold);
}

PLATFORM_REFLECT(Platform::AnimatorTransition) {
    type.Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("hasExitTime", &Self::hasExitTime)
        .Field("exitTime", &Self::exitTime)
        .Field("duration", &Self::duration)
        .Field("offset", &Self::offset)
        .Field("canTransitionToSelf", &Self::canTransitionToSelf)
        .Field("conditions", &Self::conditions);
}

// Registered as abstract and without fields, so only types derived from it can have instances.
PLATFORM_REFLECT(Platform::StateMachineBehaviour) {
    type.Abstract();
}

PLATFORM_REFLECT(Platform::AnimatorState) {
    type.Field("name", &Self::name)
        .Field("motion", &Self::motion)
        .Field("speed", &Self::speed)
        .Field("speedParameter", &Self::speedParameter)
        .Field("tag", &Self::tag)
        .Field("stateMachine", &Self::stateMachine)
        .Field("behaviours", &Self::behaviours);
}

PLATFORM_REFLECT(Platform::AnimatorStateMachine) {
    type.Field("name", &Self::name).Field("behaviours", &Self::behaviours);
}

PLATFORM_REFLECT(Platform::AnimatorController) {
    type.Field("name", &Self::name)
        .Field("parameters", &Self::parameters)
        .Field("states", &Self::states)
        .Field("stateMachines", &Self::stateMachines)
        .Field("transitions", &Self::transitions)
        .Field("defaultState", &Self::defaultState);
}

PLATFORM_REFLECT(Platform::AnimatorUpdateMode) {
    type.Value("Normal", Self::Normal).Value("UnscaledTime", Self::UnscaledTime);
}

// The controller is set through SetControllerRef instead of being written straight into a member,
// so the setter's work is not bypassed. The other three are plain fields.
PLATFORM_REFLECT(Platform::Animator) {
    using namespace Platform;
    // The casts pick the overloads that take a name, since the address of an overloaded method is
    // ambiguous by itself. "Play" is bound to PlayNamed, so the registered name differs from that
    // of the C++ method.
    type.Property("controller", &Self::controllerRef, &Self::SetControllerRef)
        .Field("speed", &Self::speed)
        .Field("updateMode", &Self::updateMode)
        .Field("keepStateOnDisable", &Self::keepStateOnDisable)
        .Method("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger))
        .Method("Play", &Self::PlayNamed);
}

// The using directive lets the casts below name ClipPlayer without its namespace, as this body
// stands outside Platform.
PLATFORM_REFLECT(Platform::ClipPlayer) {
    using namespace Platform;
    // As with the animator, the casts settle the overload: Play by name, returning bool, and Stop
    // without arguments.
    type.Field("clip", &Self::clip)
        .Field("clips", &Self::clips)
        .Field("playAutomatically", &Self::playAutomatically)
        .Field("useUnscaledTime", &Self::useUnscaledTime)
        .Method("Play", static_cast<bool (ClipPlayer::*)(std::string_view)>(&ClipPlayer::Play))
        .Method("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop));
}
