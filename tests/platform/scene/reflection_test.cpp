/*
 * Registers a few small types through PLATFORM_REFLECT and checks what the type registry then
 * knows about them. Gadget is the sound example: its fields are listed and modified through the
 * registry, and its methods append to a call list so that tests can see what ran and in what
 * order. Broken carries registration mistakes that the registry has to report. The later tests use
 * the same registered methods by name, through ConfiguredEvent and the delayed Invoke.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/invoke.h"
#include "platform/scene/reflection.h"
#include "support/world_fixture.h"

namespace ReflectionTests {

enum class Mood { Calm, Angry = 5 };

// Registered as abstract, so it lends its field to Gadget's description but has no create function
// of its own.
class BaseGadget : public Platform::Component {
public:
    int count = 0;
};

class Gadget : public BaseGadget {
public:
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void SetCount(int c) { calls.push_back("SetCount " + std::to_string(c)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    int secret() const { return m_secret; }

private:
    // The registration block below takes the address of the private m_secret, which compiles only
    // with this friendship.
    template <class>
    friend struct Platform::Reflector;
    int m_secret = 0;
};

// Registered with deliberate mistakes; the registry must name each one.
struct Unregistered {
    int x = 0;
};
class Broken : public Platform::Component {
public:
    // Unregistered has no PLATFORM_REFLECT block, so the registry can't describe this field.
    Unregistered inner;
    // Content files use the key "type" to name a component's class, so a field with this name is
    // reported.
    int type = 0;
    int twice = 0;
};

}  // namespace ReflectionTests

PLATFORM_REFLECT(ReflectionTests::Mood) {
    type.Value("Calm", Self::Calm).Value("Angry", Self::Angry);
}

PLATFORM_REFLECT(ReflectionTests::BaseGadget) {
    type.Abstract().Field("count", &Self::count);
}

PLATFORM_REFLECT(ReflectionTests::Gadget) {
    type.Base<ReflectionTests::BaseGadget>()
        .Field("speed", &Self::speed)
        .Field("mood", &Self::mood)
        .Field("m_secret", &Self::m_secret)
        .Method("Ping", &Self::Ping)
        .Method("SetCount", &Self::SetCount)
        .Method("Scale", &Self::Scale)
        .Method("Say", &Self::Say);
}

PLATFORM_REFLECT(ReflectionTests::Broken) {
    // The last line repeats "twice" on purpose. The registry collects such mistakes in Problems()
    // for the test below to read.
    type.Field("inner", &Self::inner)
        .Field("type", &Self::type)
        .Field("twice", &Self::twice)
        .Field("twice", &Self::twice);
}

namespace {

using namespace Platform;
using ReflectionTests::Gadget;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// ForEachField walks a live object, and the one supplied here is a Gadget, so t must be Gadget's
// own description.
std::vector<std::string> FieldNames(const TypeInfo& t) {
    std::vector<std::string> names;
    Gadget probe;
    t.ForEachField(static_cast<void*>(&probe), [&](const FieldInfo& f, void*) { names.push_back(f.name); });
    return names;
}

TEST(Reflection, DescribesAComponentTypeBaseFieldsFirst) {
    const TypeInfo* t = TypeRegistry::Find("ReflectionTests::Gadget");
    ASSERT_NE(t, nullptr);
    // Compares addresses: lookup by name and lookup by type must lead to the same TypeInfo.
    EXPECT_EQ(t, TypeRegistry::Find<Gadget>());
    EXPECT_EQ(t->category, TypeCategory::Component);
    ASSERT_NE(t->base, nullptr);
    EXPECT_EQ(t->base->name, "ReflectionTests::BaseGadget");
    EXPECT_TRUE(t->IsA(*TypeRegistry::Find("Platform::Component")));
    // The component's own property comes first, then each base's fields in declaration order.
    EXPECT_THAT(FieldNames(*t), ElementsAre("enabled", "count", "speed", "mood", "m_secret"));
    EXPECT_TRUE(t->FindField("enabled")->isProperty);
    EXPECT_EQ(t->FindField("mood")->type->enumInfo->name, "ReflectionTests::Mood");

    ASSERT_NE(t->create, nullptr);
    auto made = t->create();
    EXPECT_NE(dynamic_cast<Gadget*>(made.get()), nullptr);
    // The name comes from the object itself, although it is asked through the Component base.
    EXPECT_EQ(static_cast<Component*>(made.get())->TypeName(), "ReflectionTests::Gadget");
    EXPECT_EQ(t->base->create, nullptr) << "abstract bases cannot be made from content";

    EXPECT_EQ(t->FindMethod("Ping", ArgKind::None)->owner, t);
    EXPECT_EQ(t->FindMethod("SetCount")->parameter, ArgKind::Int);
    EXPECT_EQ(t->FindMethod("Say")->parameter, ArgKind::String);
    EXPECT_EQ(t->FindMethod("Nope"), nullptr);
}

TEST(Reflection, PropertiesGoThroughTheSetterAndPrivateFieldsAreReachable) {
    const TypeInfo* t = TypeRegistry::Find<Gadget>();
    Gadget g;
    // The object is passed as a pointer to the class the field belongs to: Component for enabled,
    // Gadget for m_secret below. The callback receives the address of a value, and enabled() must
    // show the change afterwards.
    t->FindField("enabled")->modify(static_cast<Component*>(&g),
                                    [](void* v) { *static_cast<bool*>(v) = false; });
    EXPECT_FALSE(g.enabled());
    t->FindField("m_secret")->modify(&g, [](void* v) { *static_cast<int*>(v) = 42; });
    EXPECT_EQ(g.secret(), 42);
}

TEST(Reflection, RegistryNamesEveryRegistrationMistake) {
    // Every problem comes from the deliberately broken type: the rest of the game's types are sound.
    std::vector<std::string> problems = TypeRegistry::Problems();
    for (const std::string& p : problems)
        EXPECT_THAT(p, HasSubstr("ReflectionTests::Broken"));
    // Searches the whole list, so the test doesn't depend on the order in which problems are
    // found.
    auto mentions = [&](const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Broken.inner: its record type"));
    EXPECT_TRUE(mentions("a field named \"type\""));
    EXPECT_TRUE(mentions("field twice is registered twice"));
}

class ConfiguredEventTest : public Testing::WorldTest {};

TEST_F(ConfiguredEventTest, CallsPersistentCallsInOrderThenListeners) {
    SceneObject* o = Make("o");
    auto* g = o->Add<Gadget>();
    ConfiguredEvent<float> changed;
    // Ping takes no argument, so the event's float is simply not passed on.
    ASSERT_TRUE(changed.AddPersistentCall(g, "Ping"));
    ASSERT_TRUE(changed.AddPersistentCall(g, "Scale"));  // receives the event's argument
    // A fixed argument replaces the event's value, which is why an int method can hang on a float
    // event.
    ASSERT_TRUE(changed.AddPersistentCall(g, "SetCount", MethodArgument::Int(7)));
    ASSERT_TRUE(changed.AddPersistentCall(g, "Say", MethodArgument::String("hi")));
    changed.AddListener([&](float v) { g->calls.push_back("listener " + std::to_string(v)); });

    changed.Invoke(0.5f);
    // std::to_string prints six decimals, so 0.5 is logged as 0.500000.
    EXPECT_THAT(g->calls, ElementsAre("Ping", "Scale 0.500000", "SetCount 7", "Say hi", "listener 0.500000"));

    // A copy keeps the persistent calls, not the listeners.
    ConfiguredEvent<float> copy = changed;
    g->calls.clear();
    copy.Invoke(2.0f);
    // Four persistent calls; a copied listener would have made it five.
    EXPECT_EQ(g->calls.size(), 4u);
    EXPECT_EQ(copy.listenerCount(), 0u);

    // A destroyed target is skipped.
    world->DestroyImmediate(g);
    changed.Invoke(1.0f);
}

TEST_F(ConfiguredEventTest, RefusesCallsThatDoNotResolve) {
    auto* g = Make("o")->Add<Gadget>();
    ConfiguredEvent<> plain;
    EXPECT_FALSE(plain.AddPersistentCall(g, "Missing"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no registered method Missing"));
    // A method taking an argument needs one when the event has none to hand over.
    EXPECT_FALSE(plain.AddPersistentCall(g, "Scale"));
    // The argument's kind has to match the parameter: a string doesn't fit SetCount's int.
    EXPECT_FALSE(plain.AddPersistentCall(g, "SetCount", MethodArgument::String("x")));
    // A refused call isn't stored, so Invoke has nothing left to skip.
    EXPECT_EQ(plain.persistentCallCount(), 0u);
    // Scene objects have methods too.
    EXPECT_TRUE(plain.AddPersistentCall(g->sceneObject(), "SetActive", MethodArgument::Bool(false)));
    plain.Invoke();
    EXPECT_FALSE(g->sceneObject()->activeSelf());
}

TEST_F(ConfiguredEventTest, InvokeByNameCallsTheRegisteredMethodLater) {
    auto* g = Make("o")->Add<Gadget>();
    InvokeHandle h = Invoke(g, "Ping", 0.1f);
    EXPECT_TRUE(h);
    EXPECT_TRUE(IsInvoking(g, "Ping"));
    // Three frames make 0.06 s, short of the 0.1 s delay; the next three reach 0.12 s.
    Frames(3, 0.02f);
    EXPECT_TRUE(g->calls.empty());
    Frames(3, 0.02f);
    EXPECT_THAT(g->calls, ElementsAre("Ping"));

    // The refusal comes at once, as an empty handle and a logged error, and not when the delay
    // runs out.
    EXPECT_FALSE(Invoke(g, "SetCount", 0.1f)) << "only methods without arguments are invoked by name";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ReflectionTests::Gadget.SetCount couldn't be called"));
}

}  // namespace
