#pragma once

#include <string>

#include "platform/input/autoplay.h"

namespace Rampart {

// Plays a ride level with the stick as a person would: heads for the nearest star or thing still
// in play, turning with left and right and riding on with up, until the level ends.
class RideAutoplayer : public Platform::IAutoplayer {
public:
    void BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) override;
    bool finished() const override { return m_Finished; }
    std::string Result() const override { return m_Result; }

private:
    int m_FramesAfterEnd = 0;
    bool m_Finished = false;
    std::string m_Result;
};

}  // namespace Rampart
