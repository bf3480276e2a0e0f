#pragma once

#include <string>

#include "platform/frontend/window_fixture.h"
#include "platform/frontend/world_setup.h"
#include "platform/scene/content.h"

namespace Testing {

// A window on the game's own content, with the game's systems set up in its world; the content
// folder in use before is put back afterwards.
class ShippedWindowTest : public WindowTest {
protected:
    void SetUp() override {
        m_previousRoot = Platform::Content::defaultRoot();
        Platform::Content::SetDefaultRoot(RAMPART_CONTENT_DIR);
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Platform::SetUpWorld(*world);
    }
    void TearDown() override {
        WindowTest::TearDown();
        Platform::Content::SetDefaultRoot(m_previousRoot);
    }

private:
    std::string m_previousRoot;
};

}  // namespace Testing
