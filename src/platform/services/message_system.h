#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/world_system.h"

namespace Platform {

class SceneObject;
class World;

// A value carried by a quest message.
using MessageValue = std::variant<int, float, bool, std::string>;

// A message as its listeners receive it. Valid during the call only.
struct MessageArgs {
    Object* sender = nullptr;  // a component or scene object, or null
    Object* target = nullptr;  // null for a message to everyone
    std::string_view message;
    std::string_view parameter;
    std::span<const MessageValue> values;

    // The first value when it is an integer.
    std::optional<int> firstIntValue() const;
    // The scene object of the sender (itself, or the object its component sits on), or null.
    SceneObject* senderObject() const;
};

using MessageHandler = std::function<void(const MessageArgs&)>;

// The quest package's message system of a world. A message has a sender, a name, a parameter and
// optional values. Listeners subscribe to a name and parameter (both matched exactly, case
// sensitive): they hear messages to everyone, and messages targeted at their own scene object.
// Observers hear every message (quest journals count them). Delivery is synchronous, in the
// order of subscription; listeners added while a message is delivered hear the next one, removed
// ones hear no more, and a destroyed owner's listeners are skipped and dropped.
class MessageSystem final : public IWorldSystem {
public:
    // Messages sent from handlers of messages nest; deeper than this is taken for a loop and
    // dropped with an error.
    static constexpr int k_MaxDepth = 32;

    explicit MessageSystem(World& world);
    // No phase work. Last in the list, so that being made inside another system's phase (a
    // component enabled by a scene load) never shifts the system that is running.
    int Order() const override { return 100000; }
    ~MessageSystem() override;

    // The current world's message system (throws InvalidOperationError without a world).
    static MessageSystem& Current();

    static void Send(Object* sender, std::string_view message, std::string_view parameter,
                     std::initializer_list<MessageValue> values = {});
    static void Send(Object* sender, std::string_view message, std::string_view parameter,
                     std::span<const MessageValue> values);
    static void SendToTarget(Object* sender, Object* target, std::string_view message,
                             std::string_view parameter, std::initializer_list<MessageValue> values = {});
    static void SendToTarget(Object* sender, Object* target, std::string_view message,
                             std::string_view parameter, std::span<const MessageValue> values);

    static void AddListener(Object* owner, std::string_view message, std::string_view parameter,
                            MessageHandler handler);
    template <class T>
    static void AddListener(T* owner, std::string_view message, std::string_view parameter,
                            void (T::*handler)(const MessageArgs&)) {
        AddListener(static_cast<Object*>(owner), message, parameter,
                    [owner, handler](const MessageArgs& args) { (owner->*handler)(args); });
    }
    // Removes the owner's listeners for that name and parameter.
    static void RemoveListener(Object* owner, std::string_view message, std::string_view parameter);
    static void AddObserver(Object* owner, MessageHandler handler);
    // Removes every listener and observer of the owner.
    static void RemoveAllListeners(Object* owner);

    std::size_t listenerCount() const;
    uint64_t messagesSent() const { return m_sent; }

private:
    struct Listener {
        ObjectId owner;
        std::string message;
        std::string parameter;
        bool observer = false;
        bool removed = false;
        MessageHandler handler;
    };

    void Deliver(const MessageArgs& args);
    void Add(std::unique_ptr<Listener> listener);
    void Compact();

    std::vector<std::unique_ptr<Listener>> m_listeners;
    int m_depth = 0;
    bool m_needsCompact = false;
    uint64_t m_sent = 0;
};

}  // namespace Platform
