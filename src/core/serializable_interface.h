#pragma once

#include "platform/scene/errors.h"
#include "platform/scene/object.h"

namespace Rampart {

// Marker that an engine object may be referred to through SerializableInterface<T>.
class ISerializableInterface {
public:
    virtual ~ISerializableInterface() = default;
};

template <class T = void>
class SerializableInterface;

// A configured reference to any engine object (component or data asset).
template <>
class SerializableInterface<void> {
public:
    Platform::Ref<Platform::Object> engineObjectReference;
};

// Hands out the configured object as the interface T. The first successful lookup is cached and
// never refreshed, so a later change of the reference does not change the answer. A destroyed
// target reads as absent: its memory is gone, so handing it out would be a crash.
template <class T>
class SerializableInterface : public SerializableInterface<> {
public:
    T* GetInterface() {
        if (!m_InterfaceReference) {
            if (Platform::Object* target = engineObjectReference.Get()) {
                auto* marker = dynamic_cast<ISerializableInterface*>(target);
                if (!marker) throw Platform::InvalidCastError("Specified cast is not valid.");
                T* asT = dynamic_cast<T*>(marker);
                if (!asT) throw Platform::InvalidCastError("Specified cast is not valid.");
                m_InterfaceReference = asT;
                m_Target = target->id();
            }
        }
        if (m_InterfaceReference && !Platform::ObjectTable::Resolve(m_Target)) return nullptr;
        return m_InterfaceReference;
    }

private:
    T* m_InterfaceReference = nullptr;
    Platform::ObjectId m_Target;
};

}  // namespace Rampart
