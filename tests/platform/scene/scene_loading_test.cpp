/*
 * Loads assets, templates and scenes from JSON files written by the fixture, and checks how their
 * references are resolved. Palette and Beacon are registered test types whose fields cover the
 * kinds of reference content can hold: to assets, templates, scene objects, components and event
 * methods. A scene is requested through SceneManager and appears only after the world has run a
 * frame, or several for an asynchronous load, so tests step the world before they look for
 * objects. The failure tests check that a bad request or file is logged and that the scene already
 * running stays as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/json_writer.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/scene/time.h"

namespace SceneLoadingTests {

class Palette : public Platform::Asset {
public:
    std::vector<Platform::Color> colors;
    Platform::Ref<Palette> fallback;
    Platform::Ref<Platform::SceneObject> marker;  // a template
    // Counts the hook calls, so a test can tell that an asset shared by several references was
    // finished just once.
    int afterLoads = 0;
    void OnAfterLoad() override { ++afterLoads; }
};

class Beacon : public Platform::Component {
public:
    float range = 1;
    // Beacon's references resolve in different ways: target and buddy point at objects in the same
    // file, palette at a shared asset, and spawn at a component on a template.
    Platform::Ref<Platform::SceneObject> target;
    Platform::Ref<Beacon> buddy;
    Platform::Ref<Palette> palette;
    Platform::Ref<Beacon> spawn;  // a template's component
    Platform::ConfiguredEvent<> lit;
    // What the hooks saw: fields are all set, and the buddy's too.
    float buddyRangeAtCreate = -1;
    // Stays at zero on a template's own component, whose hooks must not run.
    int creates = 0;
    // Reads another component's field from inside the hook. The value is right only if all objects
    // were filled before the first hook ran.
    void OnCreate() override {
        ++creates;
        if (buddy) buddyRangeAtCreate = buddy->range;
    }
    // Doubling makes a call visible and countable: one call turns a range of 5 into 10.
    void Light() { range *= 2; }
};

}  // namespace SceneLoadingTests

PLATFORM_REFLECT(SceneLoadingTests::Palette) {
    type.Field("colors", &Self::colors).Field("fallback", &Self::fallback).Field("marker", &Self::marker);
}

PLATFORM_REFLECT(SceneLoadingTests::Beacon) {
    type.Field("range", &Self::range)
        .Field("target", &Self::target)
        .Field("buddy", &Self::buddy)
        .Field("palette", &Self::palette)
        .Field("spawn", &Self::spawn)
        .Field("lit", &Self::lit)
        .Method("Light", &Self::Light);
}

namespace {

using namespace Platform;
using SceneLoadingTests::Beacon;
using SceneLoadingTests::Palette;
using ::testing::HasSubstr;

class SceneLoadingTest : public Testing::ContentTest {
protected:
    // Writes the whole content set before a test asks for any system. The template relies on the
    // layer and the tag that project.json defines, so those two files have to agree.
    void SetUp() override {
        ContentTest::SetUp();
        Write("project.json", R"({"layers": {"Beacons": 8}, "tags": ["Lamp"]})");
        // The order gives the build indexes: First is 0, Second is 1 and Broken is 2.
        Write("build.json", R"({"scenes": ["First", "Second", "Broken"]})");
        // This palette and the cold one name each other as fallback, which makes a cycle the
        // loader has to close. The colours use both accepted forms, a list of numbers and a hex
        // string.
        Write("assets/palettes/warm.json", R"({"type": "SceneLoadingTests::Palette",
            "colors": [[1, 0.5, 0], "#FF0000"], "fallback": {"asset": "palettes/cold"},
            "marker": {"template": "beacon"}})");
        Write(
            "assets/palettes/cold.json",
            R"({"type": "SceneLoadingTests::Palette", "colors": [[0, 0, 1]], "fallback": {"asset": "palettes/warm"}})");
        // Object paths start at the template's root, hence "Beacon/Light". The spawn field refers
        // to the template it is part of, and the child starts inactive so that an event can switch
        // it on later.
        Write("templates/beacon.json", R"({"name": "Beacon", "tag": "Lamp", "layer": "Beacons",
            "components": [{"type": "SceneLoadingTests::Beacon", "range": 3, "palette": {"asset": "palettes/warm"},
                            "buddy": {"object": "Beacon/Light"}, "spawn": {"template": "beacon"}}],
            "children": [{"name": "Light", "active": false,
                          "components": [{"type": "SceneLoadingTests::Beacon", "range": 7}]}]})");
        // Keeper comes first but refers to objects further down, so references can't be resolved
        // while the list is being read. Lamp A is an instance of the template with its own name,
        // and its overrides change the root's component and, by the path "Light", the child's. Of
        // the two event calls, the one with a component calls a method on that component, the
        // other calls SetActive on the object itself.
        Write("scenes/First.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "SceneLoadingTests::Beacon", "buddy": {"object": "Field/Post"},
                "target": {"object": "Field/Lamp A/Light"},
                "lit": [{"object": "Field/Lamp A", "component": "SceneLoadingTests::Beacon", "method": "Light"},
                        {"object": "Field/Lamp A/Light", "method": "SetActive", "args": [true]}]}]},
            {"name": "Field", "transform": {"position": [0, 0, 10]}, "children": [
                {"template": "beacon", "name": "Lamp A", "transform": {"position": [1, 0, 0]},
                 "overrides": [{"component": "SceneLoadingTests::Beacon", "fields": {"range": 5}},
                               {"object": "Light", "component": "SceneLoadingTests::Beacon", "fields": {"range": 8}}]},
                {"name": "Post", "components": [{"type": "SceneLoadingTests::Beacon", "range": 4}]}
            ]}
        ]})");
        Write("scenes/Second.json", R"({"objects": [{"name": "Alone"}]})");
        // Valid JSON with an unknown component type, so the load fails on its content and not
        // while parsing.
        Write("scenes/Broken.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
    }

    SceneManager& scenes() { return world->System<SceneManager>(); }
};

TEST_F(SceneLoadingTest, AssetsLoadOnceAndAreSharedWithTheirReferencesResolved) {
    auto& assets = world->System<AssetLibrary>();
    auto* warm = assets.Load<Palette>("palettes/warm");
    ASSERT_NE(warm, nullptr);
    // Compares addresses: a second load returns the object already loaded, not an equal copy.
    EXPECT_EQ(assets.Load<Palette>("palettes/warm"), warm);
    EXPECT_EQ(warm->assetId(), "palettes/warm");
    ASSERT_EQ(warm->colors.size(), 2u);
    // The hex form has no alpha digits, and alpha becomes 1.
    EXPECT_EQ(warm->colors[1], Color(1, 0, 0, 1));
    ASSERT_TRUE(warm->fallback);
    EXPECT_EQ(warm->fallback->fallback.Get(), warm) << "assets may refer to each other in a cycle";
    // One call each, although warm was requested twice and is also reached through cold.
    EXPECT_EQ(warm->afterLoads, 1);
    EXPECT_EQ(warm->fallback->afterLoads, 1);
    // A template reference gives the library's own prototype, not a fresh copy of it.
    EXPECT_EQ(warm->marker.Get(), world->System<TemplateLibrary>().Load("beacon"));

    EXPECT_EQ(assets.Load("palettes/none"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "assets/palettes/none.json: cannot open the file"));
    // An id that leads out of the assets folder is refused for its form, with a different message
    // from that of a file that can't be opened.
    EXPECT_EQ(assets.Load("../outside"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"../outside\" is not a valid asset id"));
}

TEST_F(SceneLoadingTest, BuiltInShapesAreAssetsContentCanName) {
    Write("scenes/Shapes.json", R"({"objects": [{"name": "Box", "components": [
        {"type": "Platform::MeshFilter", "mesh": {"asset": "primitives/Cube"}}, {"type": "Platform::MeshRenderer"}]}]})");
    // Replaces the build list from SetUp, because a scene that isn't listed is refused.
    Write("build.json", R"({"scenes": ["Shapes"]})");
    auto& scenes = world->System<SceneManager>();
    scenes.LoadScene("Shapes");
    // LoadScene only makes the request; the box exists once this frame has ended.
    world->Frame(0.02f);
    SceneObject* box = world->Find("Box");
    ASSERT_NE(box, nullptr);
    // Compares addresses: the name in content leads to the same shared cube that code gets, not to
    // a second mesh.
    EXPECT_EQ(box->Get<MeshFilter>()->sharedMesh(), &MeshPrimitives::Shared(PrimitiveType::Cube));

    std::vector<ContentError> errors;
    // With an error list passed in, the test can check the exact message instead of searching the
    // log.
    EXPECT_EQ(world->System<AssetLibrary>().Load("primitives/Teapot", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "\"primitives/Teapot\" is not a built-in asset");
}

TEST_F(SceneLoadingTest, TemplatesAreInertPrototypesWithReadableFields) {
    // Asks for a component type, so the result is the Beacon on the template's root and not the
    // root object.
    auto* beacon = world->System<TemplateLibrary>().Load<Beacon>("beacon");
    ASSERT_NE(beacon, nullptr);
    SceneObject* prototype = beacon->sceneObject();
    EXPECT_TRUE(prototype->isInert());
    EXPECT_EQ(prototype->tag, "Lamp");
    EXPECT_EQ(prototype->layer, 8);
    EXPECT_EQ(beacon->range, 3);
    // The buddy is the template's own child, whose range is 7.
    EXPECT_EQ(beacon->buddy->range, 7);
    EXPECT_EQ(beacon->spawn.Get(), beacon) << "a template may refer to itself";
    EXPECT_EQ(beacon->palette->assetId(), "palettes/warm");
    EXPECT_EQ(beacon->creates, 0);
    // Even with frames running, the prototype must not get its create hook.
    Frames(2);
    EXPECT_EQ(beacon->creates, 0);
    EXPECT_EQ(*world->System<TemplateLibrary>().IdOf(prototype), "beacon");

    // References are written back in the forms they were read from.
    const std::string text = WriteJson(*TypeRegistry::Find<Beacon>(), beacon);
    // The file named only the object. The component is added when writing, because the field
    // refers to a Beacon on it.
    EXPECT_THAT(text,
                HasSubstr(R"("buddy":{"object":"Beacon/Light","component":"SceneLoadingTests::Beacon"})"));
    EXPECT_THAT(text, HasSubstr(R"("palette":{"asset":"palettes/warm"})"));
    EXPECT_THAT(text, HasSubstr(R"("spawn":{"template":"beacon","component":"SceneLoadingTests::Beacon"})"));

    // A copy made in play refers to its own parts; the self reference becomes the copy itself.
    Beacon* copy = Instantiate(beacon, Vector3(0), Math::Identity());
    // The hook has run by the time Instantiate returns; no frame is needed.
    EXPECT_EQ(copy->creates, 1);
    EXPECT_EQ(copy->spawn.Get(), copy);
    EXPECT_EQ(copy->buddy->sceneObject()->parent(), copy->sceneObject());
    // Assets lie outside the template, so the copy shares the palette where it got its own buddy.
    EXPECT_EQ(copy->palette.Get(), beacon->palette.Get());
}

TEST_F(SceneLoadingTest, LoadingASceneCompletesAtTheEndOfTheFrame) {
    scenes().LoadScene("First");
    // Nothing is there yet, since the request waits for the end of the frame.
    EXPECT_EQ(world->Find("Keeper"), nullptr);
    Frames(1);
    ASSERT_EQ(scenes().activeScene(), (Scene{"First", 0}));
    SceneObject* keeper = world->Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    auto* k = keeper->Get<Beacon>();
    // Hooks ran once every object was in place: the buddy further down the file was filled.
    EXPECT_EQ(k->buddyRangeAtCreate, 4);
    SceneObject* lamp = world->Find("Field/Lamp A");
    ASSERT_NE(lamp, nullptr);
    // The lamp's own (1, 0, 0) is relative to Field at (0, 0, 10), which gives (1, 0, 10) in the
    // world.
    EXPECT_TRUE(Math::Approximately(lamp->transform()->position(), Vector3(1, 0, 10)));
    EXPECT_EQ(lamp->Get<Beacon>()->range, 5) << "instance override";
    Beacon* light = lamp->transform()->Find("Light")->sceneObject()->Get<Beacon>();
    EXPECT_EQ(light->range, 8) << "override of an object inside the instance";
    // The instance's buddy is its own Light, with the override of 8, and not the prototype's child
    // with 7.
    EXPECT_EQ(lamp->Get<Beacon>()->buddy.Get(), light);
    EXPECT_EQ(k->target.Get(), light->sceneObject());

    // The configured event reaches the instance's component and the object's own method.
    k->lit.Invoke();
    // One call of Light doubles the overridden range, 5 to 10.
    EXPECT_EQ(lamp->Get<Beacon>()->range, 10);
    // The template made this child inactive, so only the event's SetActive can have switched it
    // on.
    EXPECT_TRUE(light->sceneObject()->activeSelf());

    // By build index, replacing the scene.
    scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(scenes().activeScene(), (Scene{"Second", 1}));
    EXPECT_EQ(world->Find("Keeper"), nullptr);
    EXPECT_NE(world->Find("Alone"), nullptr);
}

TEST_F(SceneLoadingTest, KeptObjectsSurviveAndLevelTimeRestarts) {
    scenes().LoadScene("First");
    Frames(1);
    SceneObject* keeper = world->Find("Keeper");
    // Has to be called before the next load, which removes the other objects of First.
    scenes().KeepAcrossLoads(keeper);
    int loaded = 0;
    // Counts only Second, so the result doesn't depend on events for other scenes.
    scenes().sceneLoaded.Subscribe([&](const Scene& s) { loaded += s.name == "Second" ? 1 : 0; });
    Frames(10, 0.1f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    scenes().LoadScene("Second");
    Frames(1, 0.1f);
    EXPECT_EQ(loaded, 1);
    // The same pointer as before: the object itself survived and wasn't built again.
    EXPECT_EQ(world->Find("Keeper"), keeper);
    // A kept object no longer belongs to the scene it came from.
    EXPECT_EQ(scenes().SceneOf(keeper).name, SceneManager::kKeptSceneName);
    EXPECT_EQ(world->Find("Field"), nullptr);
    // The load completes at the end of the 0.1 s frame and restarts the clock there, so that
    // frame's time doesn't count.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-4f);
}

TEST_F(SceneLoadingTest, AsynchronousLoadReportsProgressUntilDone) {
    std::string objects;
    // Each instance brings a root and its Light, so 50 entries make 100 objects. The comma goes
    // before every entry but the first, which keeps the list valid JSON.
    for (int i = 0; i < 50; ++i)
        objects +=
            std::string(i ? "," : "") + R"({"template": "beacon", "name": "B)" + std::to_string(i) + "\"}";
    Write("scenes/Big.json", R"({"objects": [)" + objects + "]}");
    // Big isn't in the list from build.json, so the list is set again before the load.
    scenes().SetBuildList({"First", "Big"});
    scenes().SetAsyncObjectsPerFrame(10);
    scenes().LoadScene("First");
    Frames(1);

    auto op = scenes().LoadSceneAsync("Big");
    EXPECT_FALSE(op->isDone());
    std::vector<float> progress;
    // The limit of 100 frames ends the loop if the load never completes; the assertion below then
    // fails instead of the test hanging.
    for (int i = 0; i < 100 && !op->isDone(); ++i) {
        Frames(1);
        progress.push_back(op->progress());
        if (!op->isDone()) {
            EXPECT_NE(world->Find("Keeper"), nullptr) << "the old scene runs until the load completes";
        }
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    // Ten frames are needed for the objects alone, and at least one more sample must follow.
    EXPECT_GT(progress.size(), 10u) << "100 objects at 10 a frame";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Just before the last sample the load must still be short of 1, so full progress isn't
    // reported ahead of completion.
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(scenes().activeScene().name, "Big");
    EXPECT_NE(world->Find("B49"), nullptr);
    EXPECT_EQ(world->Find("Keeper"), nullptr);
}

TEST_F(SceneLoadingTest, UnknownOrBrokenScenesLoadNothing) {
    scenes().LoadScene("First");
    Frames(1);
    // Remembered so that the end of the test can show that no stray objects were left by the
    // failed loads.
    const std::size_t roots = world->roots().size();

    scenes().LoadScene("Nowhere");
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "Scene \"Nowhere\" couldn't be loaded because it is not in the build list"));
    auto op = scenes().LoadSceneAsync("Nowhere");
    // A name outside the build list fails at once: the operation is done before any frame has run.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    scenes().LoadScene(7);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "build index 7"));

    // Broken is in the build list, so this load gets past the name check and fails on the file's
    // content. Five frames leave it time to finish.
    auto broken = scenes().LoadSceneAsync("Broken");
    Frames(5);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "scenes/Broken.json: object \"Bad\", field \"components[0].type\""));
    EXPECT_EQ(scenes().activeScene().name, "First");
    EXPECT_EQ(world->roots().size(), roots);
    EXPECT_NE(world->Find("Keeper"), nullptr);
}

// Each malformed file gives one error naming the file, the object and the field, and the running
// scene is left alone.
TEST_F(SceneLoadingTest, MalformedContentNamesFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* error;
    };
    // The rows go from broken syntax through wrong value types, unknown fields and references that
    // don't resolve to a wrong shape of the file itself. In the overrides row the instance has no
    // name of its own, so the error calls it "P/Beacon", after the template's root.
    const Case cases[] = {
        {R"({"objects": [{"name": "A",)", "Bad.json: bad JSON at line 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon", "range": "far"}]}]})",
         "object \"A\", field \"SceneLoadingTests::Beacon.range\": expected a number, found the string "
         "\"far\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon", "reach": 2}]}]})",
         "object \"A\", field \"SceneLoadingTests::Beacon.reach\": SceneLoadingTests::Beacon has no field "
         "\"reach\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon",
             "target": {"object": "A/Missing"}}]}]})",
         "field \"SceneLoadingTests::Beacon.target\": there is no object \"A/Missing\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon",
             "buddy": {"object": "A", "component": "Platform::Transform"}}]}]})",
         "field \"SceneLoadingTests::Beacon.buddy\": \"A\" is not SceneLoadingTests::Beacon"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon",
             "palette": {"asset": "palettes/none"}}]}]})",
         "field \"SceneLoadingTests::Beacon.palette\": the asset \"palettes/none\" does not load"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneLoadingTests::Beacon",
             "lit": [{"object": "A", "component": "SceneLoadingTests::Beacon", "method": "Explode"}]}]}]})",
         "field \"SceneLoadingTests::Beacon.lit[0]\": SceneLoadingTests::Beacon has no registered method "
         "Explode"},
        {R"({"objects": [{"name": "A", "tag": "Nope"}]})", "object \"A\", field \"tag\": the tag \"Nope\""},
        {R"({"objects": [{"name": "P", "children": [{"template": "beacon",
             "overrides": [{"object": "Light", "component": "SceneLoadingTests::Palette"}]}]}]})",
         "object \"P/Beacon\", field \"overrides[0].component\""},
        {R"({"objects": [{"template": "nothing"}]})",
         "field \"template\": the template \"nothing\" does not load"},
        {R"({"objects": {}})", "field \"objects\": expected the list"},
    };
    scenes().LoadScene("First");
    Frames(1);
    // Set only after First is running, so each bad load below has a live scene that it must leave
    // alone.
    scenes().SetBuildList({"First", "Bad"});
    for (const Case& c : cases) {
        // Every row overwrites the same path, so this relies on the file being read again at each
        // load.
        Write("scenes/Bad.json", c.scene);
        // The count below covers the whole log, so the errors of the row before have to go.
        Log::Clear();
        scenes().LoadScene("Bad");
        Frames(1);
        // Exactly one, even where one failure leads to another, as when a missing asset also
        // spoils the field that names it.
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << c.scene;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error))
            << c.scene << "\n"
            << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        EXPECT_EQ(scenes().activeScene().name, "First");
        EXPECT_NE(world->Find("Keeper"), nullptr);
    }
}

}  // namespace
