/*
 * Checks the JSON form of reflected records, with ToJson writing a struct as compact text and
 * FromJson building a struct from text. The structs declared first bring in nesting, inheritance
 * and a wide spread of field types, and their PLATFORM_REFLECT blocks supply the member names and
 * order. The tests compare exact text, send values on a round trip, read shorter hand-written
 * forms, and check the field path and message that a ContentFormatError carries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/json_reader.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/reflection.h"

namespace JsonRecordTests {

enum class Kind { First, Second };

struct Entry {
    std::string id;
    int32_t numberOfStars = 0;
};

struct StoreBase {
    float masterVolume = 1;
    float sfxVolume = 1;
    int32_t currency = 0;
};

struct Store : StoreBase {
    std::vector<Entry> completedLevels;
};

struct Everything {
    bool flag = false;
    int8_t small = 0;
    uint16_t unsignedShort = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Kind kind = Kind::First;
    Platform::Vector2 v2{0};
    Platform::Vector3 v3{0};
    Platform::Vector4 v4{0};
    Platform::Quaternion q{1, 0, 0, 0};
    Platform::Color color;
    Platform::Curve curve;
    Platform::LayerMask mask;
    std::array<int, 3> triple{};
    std::vector<std::vector<float>> nested;
    Entry entry;
};

// Wraps a single float so that a test can look at the text of one number on its own.
struct OneFloat {
    float value = 0;
};

}  // namespace JsonRecordTests

using namespace JsonRecordTests;

// The registered names are what the text holds, so Kind::Second is written as "Second" and not as
// 1. The error for an unknown name lists them as well.
PLATFORM_REFLECT(JsonRecordTests::Kind) {
    type.Value("First", Self::First).Value("Second", Self::Second);
}
PLATFORM_REFLECT(JsonRecordTests::Entry) {
    type.Field("id", &Self::id).Field("numberOfStars", &Self::numberOfStars);
}
PLATFORM_REFLECT(JsonRecordTests::StoreBase) {
    type.Field("masterVolume", &Self::masterVolume)
        .Field("sfxVolume", &Self::sfxVolume)
        .Field("currency", &Self::currency);
}
// Base brings in the fields of StoreBase ahead of completedLevels, which is why the written text
// opens with masterVolume.
PLATFORM_REFLECT(JsonRecordTests::Store) {
    type.Base<StoreBase>().Field("completedLevels", &Self::completedLevels);
}
PLATFORM_REFLECT(JsonRecordTests::OneFloat) {
    type.Field("value", &Self::value);
}
PLATFORM_REFLECT(JsonRecordTests::Everything) {
    type.Field("flag", &Self::flag)
        .Field("small", &Self::small)
        .Field("unsignedShort", &Self::unsignedShort)
        .Field("big", &Self::big)
        .Field("huge", &Self::huge)
        .Field("f", &Self::f)
        .Field("d", &Self::d)
        .Field("text", &Self::text)
        .Field("kind", &Self::kind)
        .Field("v2", &Self::v2)
        .Field("v3", &Self::v3)
        .Field("v4", &Self::v4)
        .Field("q", &Self::q)
        .Field("color", &Self::color)
        .Field("curve", &Self::curve)
        .Field("mask", &Self::mask)
        .Field("triple", &Self::triple)
        .Field("nested", &Self::nested)
        .Field("entry", &Self::entry);
}

namespace {

using namespace Platform;
using ::testing::HasSubstr;

TEST(JsonRecord, WritesCompactMembersInDeclarationOrderBaseFirst) {
    Store s;
    // An empty vector is written as [] and not left out.
    EXPECT_EQ(ToJson(s), R"({"masterVolume":1,"sfxVolume":1,"currency":0,"completedLevels":[]})");
    s.masterVolume = 0.25f;
    s.currency = -3;
    s.completedLevels = {{"level1", 2}, {"a \"quoted\"\n\x01 id", 0}};
    EXPECT_EQ(
        ToJson(s),
        R"({"masterVolume":0.25,"sfxVolume":1,"currency":-3,"completedLevels":[{"id":"level1","numberOfStars":2},)"
        R"({"id":"a \"quoted\"\n\u0001 id","numberOfStars":0}]})");

    Store back = FromJson<Store>(ToJson(s));
    EXPECT_EQ(back.masterVolume, 0.25f);
    EXPECT_EQ(back.currency, -3);
    ASSERT_EQ(back.completedLevels.size(), 2u);
    EXPECT_EQ(back.completedLevels[1].id, "a \"quoted\"\n\x01 id");
}

TEST(JsonRecord, FloatsReadBackBitForBit) {
    // The values sit at awkward spots of the float format. For example, 16777217 is 2^24 + 1,
    // which a float cannot hold, so the literal itself is already 16777216 and that is what has to
    // come back.
    const float cases[] = {0.1f,
                           1.0f / 3.0f,
                           -2.5e-7f,
                           16777217.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           7.038531e-26f,  // its shortest text rounds to a neighbour through a double
                           -0.0f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float f : cases) {
        OneFloat r{f};
        const std::string text = ToJson(r);
        OneFloat back = FromJson<OneFloat>(text);
        uint32_t a, b;
        // Comparing the raw bits tells -0.0 from 0.0, which == treats as equal.
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back.value, 4);
        EXPECT_EQ(a, b) << text;
    }
    // The shortest text that reads back to the same float is expected, not the longer digits that
    // 0.1f shows when widened to a double.
    EXPECT_EQ(ToJson(OneFloat{0.1f}), R"({"value":0.1})");
    // JSON has no number for infinity, so it is written as a string.
    EXPECT_EQ(ToJson(OneFloat{std::numeric_limits<float>::infinity()}), R"({"value":"Infinity"})");
    // NaN is unequal even to itself, so it is checked with isnan apart from the loop above.
    EXPECT_TRUE(std::isnan(FromJson<OneFloat>(ToJson(OneFloat{std::nanf("")})).value));
}

TEST(JsonRecord, EveryFieldKindRoundTrips) {
    Everything e;
    e.flag = true;
    e.small = -128;
    e.unsignedShort = 65535;
    e.big = std::numeric_limits<int64_t>::min();
    // This is 2^64 - 1, beyond int64 and beyond the 2^53 up to which a double holds every integer,
    // so a detour through either type would change it.
    e.huge = std::numeric_limits<uint64_t>::max();
    e.f = 3.25f;
    e.d = 0.1;
    // C3 A9 is the UTF-8 form of an accented e. The l that follows is not a hex digit, so the
    // escape ends where it should.
    e.text = "h\xC3\xA9llo";
    e.kind = Kind::Second;
    e.v2 = {1, 2};
    e.v3 = {1, -2, 3.5f};
    e.v4 = {1, 2, 3, 4};
    e.q = Math::Euler(10, 20, 30);
    e.color = Color(0.5f, 0.25f, 1, 0.75f);
    e.curve = Curve::Linear(0, 0, 2, 4);
    e.mask = LayerMask(0x80000001u);
    e.triple = {1, 2, 3};
    // The empty list in the middle must keep its place between its neighbours.
    e.nested = {{1, 2}, {}, {3}};
    e.entry = {"x", 9};

    const std::string text = ToJson(e);
    Everything back = FromJson<Everything>(text);
    // Writing the copy again and comparing the text also covers fields that have no check of their
    // own below, such as v4 and triple.
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.big, e.big);
    EXPECT_EQ(back.huge, e.huge);
    EXPECT_EQ(back.kind, Kind::Second);
    EXPECT_EQ(back.curve, e.curve);
    EXPECT_EQ(back.nested, e.nested);
    EXPECT_THAT(text, HasSubstr(R"("kind":"Second")"));
    EXPECT_THAT(text, HasSubstr(R"("huge":18446744073709551615)"));
}

TEST(JsonRecord, ReadsTheFriendlierContentForms) {
    // Here q is given as three Euler angles in degrees, color as hex digits with alpha last, mask
    // as a name, and f as an integer. The alpha digits 80 are 128, hence the expected 128/255,
    // about 0.502.
    Everything e = FromJson<Everything>(
        R"({"q":[0,90,0],"color":"#FF000080","mask":"Everything","f":2,"triple":[1,2,3]})");
    EXPECT_TRUE(Math::Approximately(Math::ToEuler(e.q).y, 90.0f));
    EXPECT_FLOAT_EQ(e.color.r, 1.0f);
    EXPECT_NEAR(e.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e.mask, LayerMask::Everything());
    EXPECT_EQ(e.f, 2.0f);
}

TEST(JsonRecord, MalformedTextNamesTheFieldAndTheProblem) {
    struct Case {
        const char* text;
        const char* field;
        const char* message;
    };
    // Field paths count array elements from 0, so a bad member of the second entry is reported
    // under completedLevels[1]. The value 2147483648 is one above the int32 maximum, and 1e39 fits
    // a double but not a float. 1e999 does not even fit a double, so parsing fails before a field
    // is known and the path stays empty.
    const Case cases[] = {
        {R"({"currency":"lots"})", "currency", "expected an integer, found the string \"lots\""},
        {R"({"currency":2147483648})", "currency", "out of range for int32"},
        {R"({"currency":1.5})", "currency", "expected an integer"},
        {R"({"masterVolume":1e39})", "masterVolume", "out of range for a float"},
        {R"({"completedLevels":[{"id":"a"},{"id":"b","numberOfStars":true}]})",
         "completedLevels[1].numberOfStars", "expected an integer, found a bool"},
        {R"({"completedLevels":[{"id":"a","stars":1}]})", "completedLevels[0].stars",
         "JsonRecordTests::Entry has no field \"stars\""},
        {R"({"gems":1})", "gems", "JsonRecordTests::Store has no field \"gems\""},
        {R"([1,2])", "", "expected an object of the fields of JsonRecordTests::Store"},
        {"{\"currency\":1,\n\"x\"", "", "bad JSON at line 2"},
        {R"({"currency":1e999})", "", "bad JSON: number overflow"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE records a missing error without leaving the test, so the remaining cases
        // still run.
        try {
            FromJson<Store>(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentFormatError& e) {
            EXPECT_EQ(e.error().field, c.field) << c.text;
            EXPECT_THAT(e.error().message, HasSubstr(c.message)) << c.text;
        }
    }
    // These rows check the text of what() and not the field path, so they hold just the input and
    // a part of the message.
    const char* more[][2] = {
        {R"({"kind":"Third"})", "\"Third\" is not a value of JsonRecordTests::Kind (First, Second)"},
        {R"({"v3":[1,2]})", "expected a Vector3: an array of 3 numbers"},
        {R"({"triple":[1,2]})", "expected an array of 3"},
        {R"({"q":[0,0,0,0]})", "non-zero length"},
        {R"({"mask":["Water"]})", "\"Water\" is not a layer"},
        {R"({"curve":[{"time":0}]})", "needs a time and a value"},
        {R"({"unsignedShort":-1})", "out of range for uint16"},
    };
    for (const auto& c : more) {
        try {
            FromJson<Everything>(c[0]);
            ADD_FAILURE() << "no error for " << c[0];
        } catch (const ContentFormatError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c[1])) << c[0];
        }
    }
}

TEST(JsonRecord, UnknownMembersCanBeIgnoredForRecordsOfLaterVersions) {
    // The second argument, true, lets futureField pass; without it an unknown member is an error,
    // as "gems" is in the table above.
    Store s = FromJson<Store>(R"({"currency":5,"futureField":[1]})", true);
    EXPECT_EQ(s.currency, 5);
}

}  // namespace
