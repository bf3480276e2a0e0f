// Registration of the service types: quests and shared variables as data assets, the quest
// package's components, the touch controls and the follow camera, and the records and enums they
// embed.

#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "platform/services/advertising.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/demo_targetable.h"
#include "platform/services/float_variable.h"
#include "platform/services/follow_camera.h"
#include "platform/services/quest.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "platform/services/quest_message_sender.h"
#include "platform/services/touch_button.h"
#include "platform/services/touch_joystick.h"
#include "platform/services/touch_look_area.h"
#include "platform/ui/rect_transform.h"

// Pairs the six enumerators with text names spelled the same. A state added to the enum needs its
// own entry here to be known by name.
PLATFORM_REFLECT(Platform::QuestState) {
    type.Value("WaitingToStart", Self::WaitingToStart)
        .Value("Active", Self::Active)
        .Value("Successful", Self::Successful)
        .Value("Failed", Self::Failed)
        .Value("Abandoned", Self::Abandoned)
        .Value("Disabled", Self::Disabled);
}

// QuestNode below registers no field of this type, because a node's state is progress rather than
// content.
PLATFORM_REFLECT(Platform::QuestNodeState) {
    type.Value("Inactive", Self::Inactive).Value("Active", Self::Active).Value("True", Self::True);
}

// The names are plain strings, separate from the enumerators: renaming an enumerator does not
// rename its text.
PLATFORM_REFLECT(Platform::BannerPosition) {
    type.Value("TopLeft", Self::TopLeft)
        .Value("TopCenter", Self::TopCenter)
        .Value("TopRight", Self::TopRight)
        .Value("BottomLeft", Self::BottomLeft)
        .Value("BottomCenter", Self::BottomCenter)
        .Value("BottomRight", Self::BottomRight)
        .Value("Center", Self::Center);
}

// Embedded in QuestNode through its condition field. All four members are listed, so a condition
// is described here completely.
PLATFORM_REFLECT(Platform::QuestCondition) {
    type.Field("message", &Self::message)
        .Field("parameter", &Self::parameter)
        .Field("requiredCount", &Self::requiredCount)
        .Field("fromQuesterOnly", &Self::fromQuesterOnly);
}

// The members state and count are not listed: they are progress, and only what describes the step
// belongs here.
PLATFORM_REFLECT(Platform::QuestNode) {
    type.Field("internalName", &Self::internalName)
        .Field("text", &Self::text)
        .Field("condition", &Self::condition);
}

// Only the content is listed: the quest's own state, read through state(), is not among the
// fields.
PLATFORM_REFLECT(Platform::Quest) {
    type.Field("title", &Self::title).Field("description", &Self::description).Field("nodes", &Self::nodes);
}

// The held quests are not registered as a field, as they arrive through AddQuest while running.
// AbandonQuest needs just a title string, so a caller needs no Quest object to use it.
PLATFORM_REFLECT(Platform::QuestJournal) {
    type.Method("AbandonQuest", &Self::AbandonQuest);
}

// The list holds references to quests; the copies that make progress live in the journals.
PLATFORM_REFLECT(Platform::QuestGiver) {
    type.Field("quests", &Self::quests);
}

PLATFORM_REFLECT(Platform::MessageReaction) {
    type.Field("message", &Self::message)
        .Field("parameter", &Self::parameter)
        .Field("reaction", &Self::reaction);
}

// The first four fields each have a method of the matching name, such as onAttack and Attack,
// while messageReactions has none.
PLATFORM_REFLECT(Platform::DemoTargetable) {
    type.Field("onTarget", &Self::onTarget)
        .Field("onUntarget", &Self::onUntarget)
        .Field("onAttack", &Self::onAttack)
        .Field("onInteract", &Self::onInteract)
        .Field("messageReactions", &Self::messageReactions)
        .Method("Target", &Self::Target)
        .Method("Untarget", &Self::Untarget)
        .Method("Attack", &Self::Attack)
        .Method("Interact", &Self::Interact);
}

PLATFORM_REFLECT(Platform::DemoInventory) {
    type.Field("items", &Self::items)
        .Field("currentItemIndex", &Self::currentItemIndex)
        .Method("UseItem", &Self::UseItem)
        .Method("UseItemNamed", &Self::UseItemNamed)
        .Method("PutAway", &Self::PutAway)
        .Method("AddItem", &Self::AddItem)
        .Method("RemoveItem", &Self::RemoveItem);
}

// Both ways of sending are registered: Send takes no argument and uses the value field if
// sendValue is set, while SendValue gets its integer from the caller and ignores both.
PLATFORM_REFLECT(Platform::QuestMessageSender) {
    type.Field("message", &Self::message)
        .Field("parameter", &Self::parameter)
        .Field("sendValue", &Self::sendValue)
        .Field("value", &Self::value)
        .Method("Send", &Self::Send)
        .Method("SendValue", &Self::SendValue);
}

// The value is a property, not a field, so writes go through SetValue and reads through Value.
// SetValue is listed again as a method so that it can also be called with an argument.
PLATFORM_REFLECT(Platform::FloatVariable) {
    type.Property("value", &Self::Value, &Self::SetValue)
        .Method("SetValue", &Self::SetValue)
        .Method("ApplyChange", &Self::ApplyChange);
}

// The pointer list and the pressed name stay out, since they only describe a press in progress.
PLATFORM_REFLECT(Platform::TouchButton) {
    type.Field("buttonName", &Self::buttonName);
}

// The handle may stay unset, as the joystick tests it before each use. The radius must be positive
// and finite, or the stick logs an error and sets no axes.
PLATFORM_REFLECT(Platform::TouchJoystick) {
    type.Field("horizontalAxis", &Self::horizontalAxis)
        .Field("verticalAxis", &Self::verticalAxis)
        .Field("radius", &Self::radius)
        .Field("handle", &Self::handle);
}

// The same three settings exist in TouchInputSystem::FreeLook, with the same defaults, for fingers
// that land on no widget.
PLATFORM_REFLECT(Platform::TouchLookArea) {
    type.Field("horizontalAxis", &Self::horizontalAxis)
        .Field("verticalAxis", &Self::verticalAxis)
        .Field("sensitivity", &Self::sensitivity);
}

PLATFORM_REFLECT(Platform::FollowCamera) {
    type.Field("target", &Self::target)
        .Field("targetOffset", &Self::targetOffset)
        .Field("distance", &Self::distance)
        .Field("horizontalAxis", &Self::horizontalAxis)
        .Field("verticalAxis", &Self::verticalAxis)
        .Field("turnSpeed", &Self::turnSpeed)
        .Field("minPitch", &Self::minPitch)
        .Field("maxPitch", &Self::maxPitch)
        .Field("startPitch", &Self::startPitch)
        .Field("invertVertical", &Self::invertVertical)
        .Field("followSmoothTime", &Self::followSmoothTime)
        .Method("SnapToTarget", &Self::SnapToTarget);
}
