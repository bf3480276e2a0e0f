#include "platform/storage/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Whatever passes here must also pass the JSON writer, or a stored name would make every later
// save of the preferences fail.
TEST(Utf8Test, AcceptsWellFormedTextOnly) {
    const std::string valid[] = {"",
                                 "plain",
                                 "\xc3\xa9",
                                 "\xe9\x9b\xb7",
                                 "\xf0\x9f\x90\xb4",
                                 "\xf4\x8f\xbf\xbf",
                                 std::string("nul\0inside", 10)};
    const std::string invalid[] = {
        "\x80",              // lone continuation byte
        "\xc3",              // cut off
        "\xe9\x9b",          // cut off
        "\xc3\x28",          // bad continuation
        "\xc0\xaf",          // overlong '/'
        "\xe0\x80\xaf",      // overlong
        "\xf0\x80\x80\xaf",  // overlong
        "\xed\xa0\x80",      // surrogate U+D800
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xf8\x88\x80\x80\x80",
        "\xff",
    };
    for (const std::string& s : valid)
        EXPECT_TRUE(Platform::IsValidUtf8(s)) << testing::PrintToString(s);
    for (const std::string& s : invalid)
        EXPECT_FALSE(Platform::IsValidUtf8(s)) << testing::PrintToString(s);
}

}  // namespace
