#pragma once

#include <string>

#include "platform/frontend/world_setup.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "support/world_fixture.h"

namespace Testing {

// A world set up as the game sets it up, reading the shipped content folder; tests load the
// scene they play.
class ShippedSceneTest : public WorldTest {
protected:
    void SetUp() override {
        previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WorldTest::SetUp();
        Platform::Log::SetEchoToStderr(false);
        Platform::SetUpWorld(*world);
    }
    void TearDown() override {
        WorldTest::TearDown();
        Platform::Content::SetDefaultRoot(previousRoot);
    }

    std::string previousRoot;
};

}  // namespace Testing
