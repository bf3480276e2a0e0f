#pragma once

#include <string_view>

namespace Platform {

// Answers the value of a named input axis for this frame. The follow camera asks its installed
// provider for its look axes every frame (FollowCameraInput).
class IAxisProvider {
public:
    virtual ~IAxisProvider() = default;
    virtual float GetAxis(std::string_view axisName) = 0;
};

}  // namespace Platform
