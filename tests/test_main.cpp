#include <gtest/gtest.h>

#include "platform/scene/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log from memory; echo only errors to keep the output readable.
    Platform::Log::SetMinimumEchoLevel(Platform::LogLevel::Error);
    return RUN_ALL_TESTS();
}
