/*
 * Answers axis reads from the current world's installed provider, or from TouchInput when there is
 * none. The static calls find the world's system and go through Provider, which checks an
 * engine-object provider again on every read.
 */
#include "platform/services/follow_camera_input.h"

#include "platform/scene/world.h"
#include "platform/services/axis_provider.h"
#include "platform/services/touch_input.h"

namespace Platform {

FollowCameraInput::FollowCameraInput(World&) {}

IAxisProvider* FollowCameraInput::Provider() const {
    if (!m_provider) return nullptr;
    if (m_providerIsObject && !ObjectTable::Resolve(m_providerObject)) return nullptr;
    return m_provider;
}

void FollowCameraInput::SetAxisProvider(IAxisProvider* provider) {
    FollowCameraInput& self = World::Current().System<FollowCameraInput>();
    self.m_provider = provider;
    // The id is kept beside the pointer, so that Provider can notice a destroyed object without
    // touching it.
    const Object* object = dynamic_cast<const Object*>(provider);
    self.m_providerIsObject = object != nullptr;
    self.m_providerObject = object ? object->id() : ObjectId{};
}

IAxisProvider* FollowCameraInput::axisProvider() {
    World* w = World::CurrentOrNull();
    // No world or no system means no provider, which GetAxis takes as the default.
    const FollowCameraInput* self = w ? w->FindSystem<FollowCameraInput>() : nullptr;
    return self ? self->Provider() : nullptr;
}

float FollowCameraInput::GetAxis(std::string_view axisName) {
    if (IAxisProvider* provider = axisProvider()) return provider->GetAxis(axisName);
    return TouchInput::GetAxis(axisName);
}

}  // namespace Platform
