#pragma once

#include <string_view>

#include "platform/scene/object.h"
#include "platform/scene/world_system.h"

namespace Platform {

class IAxisProvider;
class World;

// Where the follow cameras of a world get their look axes: an installed provider (the game's
// touch-look input installs itself), else the on-screen controls, which fall back to the device
// while no finger is down (TouchInput). A provider that is an engine object stops counting once
// it is destroyed; any other provider must stay alive while installed.
class FollowCameraInput final : public IWorldSystem {
public:
    explicit FollowCameraInput(World& world);
    // No phase work. Last in the list, so that being made inside another system's phase (a
    // component enabled by a scene load) never shifts the system that is running.
    int Order() const override { return 100000; }

    // Installs the provider of named input axes; null returns to the default.
    static void SetAxisProvider(IAxisProvider* provider);
    static IAxisProvider* axisProvider();
    static float GetAxis(std::string_view axisName);

private:
    IAxisProvider* Provider() const;

    IAxisProvider* m_provider = nullptr;
    ObjectId m_providerObject;
    bool m_providerIsObject = false;
};

}  // namespace Platform
