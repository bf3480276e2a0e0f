// Registration of the character kit's types.

#include "kit/checkpoint.h"
#include "kit/creature.h"
#include "kit/damageable.h"
#include "kit/damager.h"
#include "kit/dialogue.h"
#include "kit/dialogue_panel.h"
#include "kit/dialogue_speaker.h"
#include "kit/effect_events.h"
#include "kit/effect_state_machine_behavior.h"
#include "kit/enemy_controller.h"
#include "kit/foot_step_effect.h"
#include "kit/game_command_handler.h"
#include "kit/game_command_receiver.h"
#include "kit/game_command_type.h"
#include "kit/health_ui.h"
#include "kit/inventory_panel.h"
#include "kit/layer_cull_distances.h"
#include "kit/play_sound.h"
#include "kit/player_controller.h"
#include "kit/player_input.h"
#include "kit/quality_cull_settings.h"
#include "kit/raise_event.h"
#include "kit/replace_with_ragdoll.h"
#include "kit/replace_with_ragdoll_smb.h"
#include "kit/riding_camera.h"
#include "kit/rigidbody_delayed_force.h"
#include "kit/scene_transition.h"
#include "kit/send_game_command.h"
#include "kit/send_on_trigger_enter.h"
#include "kit/set_object_active.h"
#include "kit/target_scanner.h"
#include "kit/toggle_object_active.h"
#include "menus/loading_menu.h"
#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/horse/horse_controller.h"
#include "platform/services/horse/horse_gait_animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// Input, the player and its health.

PLATFORM_REFLECT(Fieldkit::PlayerInput) {
    // The compiler checks the member pointer but not the quoted name beside it, so the two can
    // differ. PlayerController::OnUpdate rewrites playerControllerInputBlocked on each update
    // while a PlayerInput instance exists, so a value set here from outside does not last.
    type.Field("playerControllerInputBlocked", &Self::playerControllerInputBlocked)
        .Method("ReleaseControl", &Self::ReleaseControl)
        .Method("GainControl", &Self::GainControl);
}

// OnCreate looks up horse, animator and damageable when they are left empty. The controller has no
// such fallback for rider, saddle, weapon, weaponArm or startCheckpoint: without rider and saddle
// Mount does nothing, without a weapon a swing hits nothing, and without a start checkpoint the
// first respawn uses the starting pose unless another checkpoint was set.
PLATFORM_REFLECT(Fieldkit::PlayerController) {
    // The field respawning is also working state: Die sets it and Respawn clears it, so setting it
    // from outside enters the countdown without a counted death or onDeath. The strikeStart and
    // strikeEnd times run from the start of the swing, like attackDuration; for a swing of 0.6, a
    // window of 0.2 to 0.4 fits inside it. An empty sprintButton or walkButton turns that action
    // off. Die ignores a call while respawning, but Respawn has no such check and also moves and
    // refills a living player.
    type.Field("respawning", &Self::respawning)
        .Field("horse", &Self::horse)
        .Field("animator", &Self::animator)
        .Field("rider", &Self::rider)
        .Field("saddle", &Self::saddle)
        .Field("weapon", &Self::weapon)
        .Field("weaponArm", &Self::weaponArm)
        .Field("damageable", &Self::damageable)
        .Field("startCheckpoint", &Self::startCheckpoint)
        .Field("attackDuration", &Self::attackDuration)
        .Field("strikeStart", &Self::strikeStart)
        .Field("strikeEnd", &Self::strikeEnd)
        .Field("hurtDuration", &Self::hurtDuration)
        .Field("respawnDelay", &Self::respawnDelay)
        .Field("fallRespawnHeight", &Self::fallRespawnHeight)
        .Field("sprintButton", &Self::sprintButton)
        .Field("walkButton", &Self::walkButton)
        .Field("onHurt", &Self::onHurt)
        .Field("onDeath", &Self::onDeath)
        .Field("onRespawn", &Self::onRespawn)
        .Method("Mount", &Self::Mount)
        .Method("Die", &Self::Die)
        .Method("Respawn", &Self::Respawn);
}

// For the player's weapon, the damage field counts as configured up to the first swing.
// PlayerController stores it then and writes base plus attack bonus back on each swing, so a later
// change to the field is overwritten. BeginStrike and EndStrike are the same calls UpdateAttack
// makes at the edges of the strike window.
PLATFORM_REFLECT(Fieldkit::Damager) {
    type.Field("damage", &Self::damage)
        .Field("radius", &Self::radius)
        .Field("tip", &Self::tip)
        .Field("hitLayers", &Self::hitLayers)
        .Field("onHit", &Self::onHit)
        .Method("BeginStrike", &Self::BeginStrike)
        .Method("EndStrike", &Self::EndStrike);
}

// PlayerController::Respawn takes the position and only the yaw of the transform a checkpoint
// hands it, so a tilt on that transform has no effect on the rider.
PLATFORM_REFLECT(Fieldkit::Checkpoint) {
    type.Field("respawnPoint", &Self::respawnPoint).Field("onReached", &Self::onReached);
}

PLATFORM_REFLECT(Fieldkit::RidingCamera) {
    type.Field("target", &Self::target)
        .Field("horse", &Self::horse)
        .Field("pivotHeight", &Self::pivotHeight)
        .Field("nearDistance", &Self::nearDistance)
        .Field("farDistance", &Self::farDistance)
        .Field("distanceSmoothTime", &Self::distanceSmoothTime)
        .Field("followSmoothTime", &Self::followSmoothTime)
        .Field("horizontalAxis", &Self::horizontalAxis)
        .Field("verticalAxis", &Self::verticalAxis)
        .Field("turnSpeed", &Self::turnSpeed)
        .Field("minPitch", &Self::minPitch)
        .Field("maxPitch", &Self::maxPitch)
        .Field("startPitch", &Self::startPitch)
        .Field("recenterDelay", &Self::recenterDelay)
        .Field("recenterSpeed", &Self::recenterSpeed)
        .Field("shakeFallHeight", &Self::shakeFallHeight)
        .Field("shakeAmount", &Self::shakeAmount)
        .Field("shakeDuration", &Self::shakeDuration)
        .Field("collisionRadius", &Self::collisionRadius)
        .Field("collisionLayers", &Self::collisionLayers)
        .Method("SnapToTarget", &Self::SnapToTarget);
}

// The current hit points are not registered, only the maximum. HealthUI reads maxHitPoints once
// when it makes its icons, so raising it later adds none. The two events are where content can
// attach HealthUI's refresh; PlayerController adds its own onTakeDamage listener in code.
PLATFORM_REFLECT(Fieldkit::Damageable) {
    type.Field("maxHitPoints", &Self::maxHitPoints)
        .Field("onTakeDamage", &Self::onTakeDamage)
        .Field("onResetDamage", &Self::onResetDamage)
        .Method("TakeDamage", &Self::TakeDamage)
        .Method("ResetDamage", &Self::ResetDamage);
}

// No fields are registered, so ClearForce is all this type offers by name.
PLATFORM_REFLECT(Fieldkit::EnemyController) {
    type.Method("ClearForce", &Self::ClearForce);
}

PLATFORM_REFLECT(Fieldkit::TargetScanner) {
    type.Field("heightOffset", &Self::heightOffset)
        .Field("detectionRadius", &Self::detectionRadius)
        .Field("detectionAngle", &Self::detectionAngle)
        .Field("maxHeightDifference", &Self::maxHeightDifference)
        .Field("viewBlockerLayerMask", &Self::viewBlockerLayerMask);
}

// The registered name ChangeHitPointUI leads to RefreshHitPointUI, not to the member of the same
// name. That one needs a damageable as argument, while the refresh takes none and uses
// representedDamageable. Keep the string when renaming either member, or calls stored under it
// lose their target.
PLATFORM_REFLECT(Fieldkit::HealthUI) {
    type.Field("representedDamageable", &Self::representedDamageable)
        .Field("healthIconPrefab", &Self::healthIconPrefab)
        .Method("ChangeHitPointUI", &Self::RefreshHitPointUI);
}

// Footsteps, effect events and ragdolls.

PLATFORM_REFLECT(Fieldkit::FootStepEffect) {
    type.Field("rayStart", &Self::rayStart)
        .Field("particleOffset", &Self::particleOffset)
        .Field("PS", &Self::PS);
}

// The particle system of a target is found on the first frame, so it is not configured.
PLATFORM_REFLECT(Fieldkit::EventTarget) {
    type.Field("sceneObject", &Self::sceneObject).Field("state", &Self::state);
}

PLATFORM_REFLECT(Fieldkit::EventData) {
    type.Field("eventName", &Self::eventName).Field("targets", &Self::targets);
}

// PlayEvent is registered for the member PlayEventNamed, so here too the string and the C++ name
// differ on purpose of the registration and must be changed separately.
PLATFORM_REFLECT(Fieldkit::EffectEvents) {
    type.Field("events", &Self::events).Method("PlayEvent", &Self::PlayEventNamed);
}

// A new enumerator needs its own Value entry here, because C++ gives no way to list an enum's
// names at run time.
PLATFORM_REFLECT(Fieldkit::EventType) {
    type.Value("ENTER", Self::ENTER).Value("EXIT", Self::EXIT);
}

PLATFORM_REFLECT(Fieldkit::EventInstance) {
    type.Field("eventName", &Self::eventName)
        .Field("invert", &Self::invert)
        .Field("eventType", &Self::eventType);
}

// Base names the parent type, a link that C++ does not expose at run time; only the fields this
// type adds are listed after it.
PLATFORM_REFLECT(Fieldkit::EffectStateMachineBehavior) {
    type.Base<Platform::StateMachineBehaviour>().Field("events", &Self::events);
}

PLATFORM_REFLECT(Fieldkit::ReplaceWithRagdoll) {
    type.Field("ragdollPrefab", &Self::ragdollPrefab).Method("Replace", &Self::Replace);
}

// Adds no fields of its own; the entry consists of the link to its parent type.
PLATFORM_REFLECT(Fieldkit::ReplaceWithRagdollSMB) {
    type.Base<Platform::StateMachineBehaviour>();
}

PLATFORM_REFLECT(Fieldkit::RigidbodyDelayedForce) {
    type.Field("forceToAdd", &Self::forceToAdd);
}

// Cull distances.

PLATFORM_REFLECT(Fieldkit::QualitySpecificSettings) {
    // LayerCullDistances rejects an entry unless both planes are finite and farPlane exceeds
    // nearPlane. The lookup starts from a best minimum of -1, so an entry with a negative
    // minimumQualitySetting can be used only through the fallback to entry 0.
    type.Field("minimumQualitySetting", &Self::minimumQualitySetting)
        .Field("nearPlane", &Self::nearPlane)
        .Field("farPlane", &Self::farPlane)
        .Field("distances", &Self::distances);
}

// The public members pickedSetting and computedDistances are left out because each computation
// overwrites them. The method is registered as well as run from OnStart, so it can be called again
// after the quality level changes.
PLATFORM_REFLECT(Fieldkit::LayerCullDistances) {
    type.Field("settings", &Self::settings)
        .Method("ComputeLayerCullDistances", &Self::ComputeLayerCullDistances);
}

// Game commands.

PLATFORM_REFLECT(Fieldkit::GameCommandType) {
    // A new command type has to be added in three places: the enum, the switch in ToString and
    // this list. If the switch is forgotten, error messages show "?" in place of the name.
    type.Value("None", Self::None)
        .Value("Activate", Self::Activate)
        .Value("Deactivate", Self::Deactivate)
        .Value("Open", Self::Open)
        .Value("Close", Self::Close)
        .Value("Spawn", Self::Spawn)
        .Value("Destroy", Self::Destroy)
        .Value("Start", Self::Start)
        .Value("Stop", Self::Stop);
}

// Nothing to configure: the handler lists are filled at run time through Register.
PLATFORM_REFLECT(Fieldkit::GameCommandReceiver) {}

// GameCommandReceiver::Receive calls OnInteraction, while PerformInteraction is the action that
// types such as PlaySound override. A call through the registered pointer still reaches the
// override, since pointers to virtual members dispatch on the object's real type.
PLATFORM_REFLECT(Fieldkit::GameCommandHandler) {
    type.Field("interactionType", &Self::interactionType)
        .Field("isOneShot", &Self::isOneShot)
        .Field("coolDown", &Self::coolDown)
        .Field("startDelay", &Self::startDelay)
        .Method("OnInteraction", &Self::OnInteraction)
        .Method("PerformInteraction", &Self::PerformInteraction);
}

// The settings shared by handlers, such as interactionType and coolDown, are not repeated here;
// they are registered once under GameCommandHandler, which Base names.
PLATFORM_REFLECT(Fieldkit::SetObjectActive) {
    type.Base<Fieldkit::GameCommandHandler>()
        .Field("targets", &Self::targets)
        .Field("isEnabled", &Self::isEnabled);
}

PLATFORM_REFLECT(Fieldkit::ToggleObjectActive) {
    type.Base<Fieldkit::GameCommandHandler>().Field("targets", &Self::targets);
}

// An empty audioSource is allowed: PlaySound then looks for one on its own object and logs an
// error only if that fails too.
PLATFORM_REFLECT(Fieldkit::PlaySound) {
    type.Base<Fieldkit::GameCommandHandler>().Field("audioSource", &Self::audioSource);
}

PLATFORM_REFLECT(Fieldkit::RaiseEvent) {
    type.Base<Fieldkit::GameCommandHandler>().Field("onInteraction", &Self::onInteraction);
}

// The sender's flag is registered as oneShot, but the handler's as isOneShot, so the two names
// cannot be swapped in content.
PLATFORM_REFLECT(Fieldkit::SendGameCommand) {
    type.Field("interactionType", &Self::interactionType)
        .Field("interactiveObject", &Self::interactiveObject)
        .Field("oneShot", &Self::oneShot)
        .Field("coolDown", &Self::coolDown)
        .Field("onSendAudio", &Self::onSendAudio)
        .Field("audioDelay", &Self::audioDelay)
        .Method("Send", &Self::Send);
}

// Its parent is SendGameCommand, so it inherits the sending side of commands and is not a handler.
PLATFORM_REFLECT(Fieldkit::SendOnTriggerEnter) {
    type.Base<Fieldkit::SendGameCommand>().Field("layers", &Self::layers);
}

// Conversations, the inventory panel.

PLATFORM_REFLECT(Fieldkit::DialogueChoice) {
    type.Field("text", &Self::text).Field("next", &Self::next);
}

PLATFORM_REFLECT(Fieldkit::DialogueLine) {
    type.Field("speaker", &Self::speaker)
        .Field("text", &Self::text)
        .Field("choices", &Self::choices)
        .Field("next", &Self::next);
}

PLATFORM_REFLECT(Fieldkit::Dialogue) {
    type.Field("lines", &Self::lines);
}

PLATFORM_REFLECT(Fieldkit::DialoguePanel) {
    type.Field("panel", &Self::panel)
        .Field("speakerText", &Self::speakerText)
        .Field("lineText", &Self::lineText)
        .Field("continueButton", &Self::continueButton)
        .Field("choiceButtons", &Self::choiceButtons)
        .Field("choiceTexts", &Self::choiceTexts)
        .Field("advanceButton", &Self::advanceButton)
        .Method("Advance", &Self::Advance)
        .Method("Choose", &Self::Choose)
        .Method("Close", &Self::Close);
}

PLATFORM_REFLECT(Fieldkit::DialogueSpeaker) {
    type.Field("dialogue", &Self::dialogue)
        .Field("busyDialogue", &Self::busyDialogue)
        .Field("acceptChoice", &Self::acceptChoice)
        .Method("Talk", &Self::Talk);
}

// With inventory left empty, OnStart takes the first one in the scene. The emptyText appears both
// for an inventory without items and for no inventory at all. Without itemsText the panel still
// builds its text, which shown() returns.
PLATFORM_REFLECT(Fieldkit::InventoryPanel) {
    type.Field("inventory", &Self::inventory)
        .Field("itemsText", &Self::itemsText)
        .Field("emptyText", &Self::emptyText)
        .Method("NextItem", &Self::NextItem);
}

// Creatures of the open world.

PLATFORM_REFLECT(Fieldkit::Creature) {
    type.Field("scanner", &Self::scanner)
        .Field("jaws", &Self::jaws)
        .Field("body", &Self::body)
        .Field("wanderRadius", &Self::wanderRadius)
        .Field("wanderPause", &Self::wanderPause)
        .Field("walkSpeed", &Self::walkSpeed)
        .Field("runSpeed", &Self::runSpeed)
        .Field("attackRange", &Self::attackRange)
        .Field("attackWindup", &Self::attackWindup)
        .Field("attackLength", &Self::attackLength)
        .Field("attackCooldown", &Self::attackCooldown)
        .Field("hurtTime", &Self::hurtTime)
        .Field("giveUpTime", &Self::giveUpTime)
        .Field("leashRadius", &Self::leashRadius)
        .Field("bounty", &Self::bounty)
        .Field("ragdollSeconds", &Self::ragdollSeconds)
        .Field("onDeath", &Self::onDeath);
}

PLATFORM_REFLECT(Fieldkit::SceneTransition) {
    type.Field("sceneName", &Self::sceneName)
        .Field("loadingMenu", &Self::loadingMenu)
        .Field("playerOnly", &Self::playerOnly)
        .Method("Go", &Self::Go);
}
