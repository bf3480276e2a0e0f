/*
 * Routes named messages from senders to subscribed handlers within the current world. The static
 * calls check their arguments and pass on to the world's instance, where Deliver walks the
 * listener list in order and calls the matches before the send returns. Because handlers may send,
 * subscribe or unsubscribe themselves, removal only marks an entry, and Compact erases marked
 * entries once no delivery is running. The nesting depth is the state that ties these steps
 * together.
 */
#include "platform/services/message_system.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {
SceneObject* SceneObjectOf(Object* o) {
    // Liveness is checked before the casts, which would otherwise inspect a destroyed object. An
    // object that is neither a scene object nor a component gives null.
    if (!IsAlive(o)) return nullptr;
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<Component*>(o)) return c->sceneObject();
    return nullptr;
}
}  // namespace

std::optional<int> MessageArgs::firstIntValue() const {
    if (values.empty()) return std::nullopt;
    // Only the front value is looked at and nothing is converted: {2.0f, 5} gives no value, and
    // neither does a leading bool.
    if (const int* v = std::get_if<int>(&values.front())) return *v;
    return std::nullopt;
}

SceneObject* MessageArgs::senderObject() const {
    return SceneObjectOf(sender);
}

MessageSystem::MessageSystem(World&) {}
MessageSystem::~MessageSystem() = default;

MessageSystem& MessageSystem::Current() {
    return World::Current().System<MessageSystem>();
}

void MessageSystem::Send(Object* sender, std::string_view message, std::string_view parameter,
                         std::initializer_list<MessageValue> values) {
    // The list's backing array lives until the caller's full expression ends, which covers the
    // synchronous delivery; a handler that needs the values later must copy them.
    Send(sender, message, parameter, std::span<const MessageValue>(values.begin(), values.size()));
}

void MessageSystem::Send(Object* sender, std::string_view message, std::string_view parameter,
                         std::span<const MessageValue> values) {
    Current().Deliver(MessageArgs{sender, nullptr, message, parameter, values});
}

void MessageSystem::SendToTarget(Object* sender, Object* target, std::string_view message,
                                 std::string_view parameter, std::initializer_list<MessageValue> values) {
    SendToTarget(sender, target, message, parameter,
                 std::span<const MessageValue>(values.begin(), values.size()));
}

void MessageSystem::SendToTarget(Object* sender, Object* target, std::string_view message,
                                 std::string_view parameter, std::span<const MessageValue> values) {
    // A dead target has to stop here: Deliver takes a null target to mean everyone, so passing
    // null on would turn a private message into a broadcast.
    if (!IsAlive(target)) {
        Log::Warning("[QUESTS] The message " + std::string(message) + " " + std::string(parameter) +
                     " has no live target; nobody hears it.");
        return;
    }
    Current().Deliver(MessageArgs{sender, target, message, parameter, values});
}

void MessageSystem::AddListener(Object* owner, std::string_view message, std::string_view parameter,
                                MessageHandler handler) {
    if (!IsAlive(owner) || !handler) {
        Log::Error("[QUESTS] A message listener needs a live owner and a handler.");
        return;
    }
    auto l = std::make_unique<Listener>();
    // The id is kept instead of the pointer, so Deliver can find out that the owner is gone before
    // it calls a handler bound to it.
    l->owner = owner->id();
    l->message = std::string(message);
    l->parameter = std::string(parameter);
    l->handler = std::move(handler);
    Current().Add(std::move(l));
}

void MessageSystem::AddObserver(Object* owner, MessageHandler handler) {
    if (!IsAlive(owner) || !handler) {
        Log::Error("[QUESTS] A message observer needs a live owner and a handler.");
        return;
    }
    auto l = std::make_unique<Listener>();
    l->owner = owner->id();
    // The flag, not the empty message and parameter, is what lets an observer skip the matching in
    // Deliver.
    l->observer = true;
    l->handler = std::move(handler);
    Current().Add(std::move(l));
}

void MessageSystem::RemoveListener(Object* owner, std::string_view message, std::string_view parameter) {
    // With no current world, or no message system in it, there is nothing to remove and the call
    // returns quietly; Current() would throw without a world.
    World* world = World::CurrentOrNull();
    MessageSystem* self = world ? world->FindSystem<MessageSystem>() : nullptr;
    if (!self || !owner) return;
    for (auto& l : self->m_listeners)
        if (!l->removed && !l->observer && l->owner == owner->id() && l->message == message &&
            l->parameter == parameter) {
            l->removed = true;
            self->m_needsCompact = true;
        }
    // Inside a handler the erasing is left to the outermost Deliver, because it would shift the
    // positions being walked and could destroy the very function that is running.
    if (self->m_depth == 0) self->Compact();
}

void MessageSystem::RemoveAllListeners(Object* owner) {
    World* world = World::CurrentOrNull();
    MessageSystem* self = world ? world->FindSystem<MessageSystem>() : nullptr;
    if (!self || !owner) return;
    for (auto& l : self->m_listeners)
        if (!l->removed && l->owner == owner->id()) {
            l->removed = true;
            self->m_needsCompact = true;
        }
    if (self->m_depth == 0) self->Compact();
}

std::size_t MessageSystem::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(m_listeners.begin(), m_listeners.end(), [](const auto& l) {
        // Owners destroyed since the last delivery are left out too, although their entries may
        // still be in the list.
        return !l->removed && ObjectTable::Resolve(l->owner);
    }));
}

void MessageSystem::Add(std::unique_ptr<Listener> listener) {
    m_listeners.push_back(std::move(listener));
}

void MessageSystem::Deliver(const MessageArgs& args) {
    // The outermost delivery enters at depth 0, so 32 may be nested and the 33rd is dropped,
    // without being counted as sent.
    if (m_depth >= k_MaxDepth) {
        Log::Error("[QUESTS] The message " + std::string(args.message) + " " + std::string(args.parameter) +
                   " was sent from its own handlers too deeply; it was dropped.");
        return;
    }
    ++m_sent;
    SceneObject* targetObject = args.target ? SceneObjectOf(args.target) : nullptr;
    ++m_depth;
    // Listeners added during delivery sit past `count` and wait for the next message.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The listener sits on the heap behind its own pointer, so this address holds even if a
        // handler subscribes and the vector reallocates.
        Listener* l = m_listeners[i].get();
        if (l->removed) continue;
        Object* owner = ObjectTable::Resolve(l->owner);
        if (!owner) {
            l->removed = true;
            m_needsCompact = true;
            continue;
        }
        if (!l->observer) {
            if (l->message != args.message || l->parameter != args.parameter) continue;
            // A targeted message reaches the target itself and any listener on the same scene
            // object: aimed at one component, it is also heard by its siblings.
            if (args.target && owner != args.target && SceneObjectOf(owner) != targetObject) continue;
        }
        // Removal during delivery only marks the listener, so it outlives its own call.
        l->handler(args);
    }
    --m_depth;
    // Only the outermost delivery sweeps; nested ones return to a loop that still relies on the
    // positions.
    if (m_depth == 0) Compact();
}

void MessageSystem::Compact() {
    if (!m_needsCompact) return;
    std::erase_if(m_listeners, [](const auto& l) { return l->removed; });
    m_needsCompact = false;
}

}  // namespace Platform
