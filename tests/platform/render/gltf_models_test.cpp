/*
 * Loads small glTF models through the asset library and checks the meshes, node trees and
 * animation clips that result, and the errors that damaged files log. Each test writes its model
 * text with Write and then loads it by an id without the extension; a clip's id is the model's id
 * followed by the animation's name. The first tests use a triangle with its buffer embedded, the
 * later ones a two-node rig whose buffer is a separate file that must sit beside the model.
 * RigBuffer and Rig describe the same byte layout, so a change to one needs the matching change in
 * the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../scene/content_fixture.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/render/gltf_models.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_instance.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace {

using namespace Platform;

// One triangle, its buffer embedded: three positions (x, y, z floats), no colours, a red material.
constexpr const char* k_Triangle = R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/"}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 1]}]})";

class GltfModelsTest : public Testing::ContentTest {};

TEST_F(GltfModelsTest, AModelReadsIntoAMeshPlacedByItsNodesAndColouredByItsMaterial) {
    Write("models/triangle_one.gltf", k_Triangle);
    auto* mesh = dynamic_cast<Mesh*>(world->System<AssetLibrary>().Load("models/triangle_one"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices().size(), 3u);
    // The stored corner is (1, 0, 0), and the node's (0, 2, 0) is added to it, so the vertices
    // come out already placed.
    EXPECT_EQ(mesh->vertices()[1], Vector3(1, 2, 0)) << "the node's translation places it";
    // The primitive has no indices, so its vertices are taken in order, three to a triangle.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    // The file has no colour attribute, so the material's base colour is spread over the vertices,
    // one entry for each.
    ASSERT_EQ(mesh->colors().size(), 3u);
    EXPECT_EQ(mesh->colors()[0], Color(1, 0, 0, 1));
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/triangle_one"), mesh) << "loaded once";
}

TEST_F(GltfModelsTest, DamagedOrMissingModelsAreErrorsNamingTheFile) {
    // The three kinds of damage are JSON that breaks off part way, a primitive without POSITION,
    // and an accessor claiming 9 VEC3 values, or 108 bytes, from a view of 36.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut_short", std::string(k_Triangle).substr(0, 120)},
        {"no_positions", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": [{"attributes": {}}]}]})"},
        {"bad_buffer",
         std::string(k_Triangle).replace(std::string(k_Triangle).find("\"count\": 3"), 10, "\"count\": 9")},
    };
    for (const auto& c : cases) {
        Write(std::string("models/") + c.name + ".gltf", c.text);
        // Cleared for each case, so that the message found below can only come from this load.
        Log::Clear();
        EXPECT_EQ(world->System<AssetLibrary>().Load(std::string("models/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(c.name) + ".gltf does not load")) << c.name;
    }
    // A model that was never written and a path that climbs out of the models folder both give
    // null.
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/none"), nullptr);
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/../escape"), nullptr);
}

}  // namespace

namespace {

using namespace Platform;

// A two-node rig: "Base" with "Arm" one metre up, both showing one triangle; the buffer beside
// the file. "swing" turns the arm about x through 0°, 90° and 180° at t = 0, 1, 2 s (LINEAR) and
// moves the base; "snap" turns it the same with STEP keys.
std::string RigBuffer() {
    // The sine and cosine of 45°. A quaternion holds half the angle, so (half, 0, 0, half) is a
    // turn of 90° about x and (1, 0, 0, 0) one of 180°.
    const float half = std::sqrt(0.5f);
    // The order and sizes must match the buffer views in Rig: 9 + 3 + 12 + 9 = 33 floats, or 132
    // bytes, with the parts starting at bytes 0, 36, 48 and 96.
    const std::vector<float> floats = {
        0, 0, 0, 1, 0,    0, 0, 0,    1,           // positions
        0, 1, 2,                                   // key times
        0, 0, 0, 1, half, 0, 0, half, 1, 0, 0, 0,  // rotations (x, y, z, w)
        0, 0, 0, 0, 2,    0, 0, 2,    4,           // translations
    };
    // The length is given because the data holds zero bytes, which would end a C string early. The
    // floats are copied as they lie in memory, and glTF reads them as little-endian.
    return std::string(reinterpret_cast<const char*>(floats.data()), floats.size() * sizeof(float));
}

// The defaults give a sound model, and the other arguments each spoil one thing. rotationOutput is
// the accessor that swing's rotation reads, where only 0 to 3 exist; rotationKeys is the number of
// values accessor 2 claims, where the view holds 3. The buffer name goes in as the uri, relative
// to the model file.
std::string Rig(const std::string& buffer, const std::string& swingInterpolation = "LINEAR",
                int rotationOutput = 2, int rotationKeys = 3) {
    // Accessor 1, the key times, serves both of swing's samplers and snap's, and snap also reads
    // its rotations from accessor 2, so changing rotationKeys touches both animations.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Base", "mesh": 0, "children": [1]}, {"name": "Arm", "mesh": 0, "translation": [0, 1, 0]}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [0, 0, 1, 1]}}],
  "buffers": [{"byteLength": 132, "uri": ")" +
           buffer + R"("}],
  "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12},
                  {"buffer": 0, "byteOffset": 48, "byteLength": 48}, {"buffer": 0, "byteOffset": 96, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 1]},
                {"bufferView": 1, "componentType": 5126, "count": 3, "type": "SCALAR", "min": [0], "max": [2]},
                {"bufferView": 2, "componentType": 5126, "count": )" +
           std::to_string(rotationKeys) + R"(, "type": "VEC4"},
                {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC3"}],
  "animations": [
    {"name": "swing", "extras": {"wrapMode": "Loop", "events": [{"time": 1, "functionName": "Halfway", "intParameter": 7}]},
     "samplers": [{"input": 1, "output": )" +
           std::to_string(rotationOutput) + R"(, "interpolation": ")" + swingInterpolation + R"("},
                  {"input": 1, "output": 3}],
     "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                  {"sampler": 1, "target": {"node": 0, "path": "translation"}}]},
    {"name": "snap", "samplers": [{"input": 1, "output": 2, "interpolation": "STEP"}],
     "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}]})";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes. The text must be present, since find would otherwise give npos
    // and replace would throw std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}

class GltfAnimationTest : public Testing::ContentTest {
protected:
    // The rig shown under a fresh object, as content would place it.
    Transform* Show(const std::string& model) {
        SceneObject* o = world->CreateObject("Rig");
        auto* instance = o->Add<ModelInstance>();
        instance->model = model;
        // Build makes the nodes as children of this object from the model named above, so the name
        // has to be set first.
        instance->Build();
        return o->transform();
    }
    AnimationClip* Clip(const std::string& id) {
        // Null both when the load fails and when the id names something other than a clip, so
        // tests can check either with one comparison.
        return dynamic_cast<AnimationClip*>(world->System<AssetLibrary>().Load(id));
    }
};

// The turn about x of a rotation about x alone, in degrees.
float PitchOf(const Transform* t) {
    // For a turn of a about x, x is sin(a/2) and w is cos(a/2), so twice their atan2 gives a back.
    // It holds up to 180°, where w is 0: atan2(1, 0) is 90°, doubled to 180°.
    return 2.0f * std::atan2(t->localRotation().x, t->localRotation().w) * Math::kRad2Deg;
}

TEST_F(GltfAnimationTest, ClipsSampleTheKeyedRotationsOfTheNodesByTheirPaths) {
    Write("models/rig_keys.bin", RigBuffer());
    Write("models/rig_keys.gltf", Rig("rig_keys.bin"));
    AnimationClip* swing = Clip("models/rig_keys/swing");
    AnimationClip* snap = Clip("models/rig_keys/snap");
    ASSERT_NE(swing, nullptr);
    ASSERT_NE(snap, nullptr);
    // The length is the time of the last key.
    EXPECT_EQ(swing->length, 2.0f);
    EXPECT_TRUE(swing->isLooping());
    EXPECT_EQ(snap->wrapMode, WrapMode::Once) << "no wrap mode given";
    ASSERT_EQ(swing->events().size(), 1u);
    EXPECT_EQ(swing->events()[0].functionName, "Halfway");
    EXPECT_EQ(swing->events()[0].intParameter, 7);

    Transform* rig = Show("rig_keys");
    Transform* base = rig->Find("Base");
    // Node names joined by slashes, starting below the object that shows the model. Clips find the
    // nodes they move by the same kind of path.
    Transform* arm = rig->Find("Base/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->localPosition(), Vector3(0, 1, 0)) << "at the node's rest placement";
    ASSERT_NE(arm->sceneObject()->Get<MeshRenderer>(), nullptr);
    EXPECT_EQ(arm->sceneObject()->Get<MeshRenderer>()->sharedMaterial()->color(), Color(0, 0, 1, 1));

    // LINEAR blends between keys: at 1.75 s the arm is at 90 + 0.75 * 90 = 157.5°. STEP holds a
    // key until the next one's time, so 1.99 s still gives 90°. At 9 s swing stays on its last key
    // although it loops, so Sample itself does not wrap the time.
    const struct {
        const AnimationClip* clip;
        float time, pitch;
    } cases[] = {
        {swing, 0.0f, 0.0f},    {swing, 0.5f, 45.0f},  {swing, 1.0f, 90.0f},
        {swing, 1.75f, 157.5f}, {swing, 9.0f, 180.0f}, {snap, 0.99f, 0.0f},
        {snap, 1.0f, 90.0f},    {snap, 1.99f, 90.0f},  {snap, 2.0f, 180.0f},
    };
    for (const auto& c : cases) {
        c.clip->Sample(*rig, c.time);
        EXPECT_NEAR(PitchOf(arm), c.pitch, 0.01f) << c.clip->name << " at " << c.time;
    }
    swing->Sample(*rig, 1.5f);
    // Half way between the base's keys (0, 2, 0) at 1 s and (0, 2, 4) at 2 s.
    EXPECT_TRUE(Math::Approximately(base->localPosition(), Vector3(0, 2, 2))) << "the base moves too";
    EXPECT_NEAR(PitchOf(arm), 135.0f, 0.01f);
    // Depends on the 135° left by the sample before it: half way from there to 180° is 157.5°.
    // Another sample in between would change the result.
    swing->Sample(*rig, 2.0f, 0.5f);
    EXPECT_NEAR(PitchOf(arm), 157.5f, 0.01f) << "half weight: half way from the pose it had to 180°";
}

TEST_F(GltfAnimationTest, AnAnimatorFromContentPlaysAModelsClipOnItsNodesBuiltLaterOrAgain) {
    Write("models/rig_played.bin", RigBuffer());
    Write("models/rig_played.gltf", Rig("rig_played.bin"));
    // The state names its clip by asset id, so loading the controller brings in the model's
    // animation as well.
    Write("assets/rig_controller.json", R"({"type": "Platform::AnimatorController", "name": "Rig",
        "states": [{"name": "Swing", "motion": {"asset": "models/rig_played/swing"}}]})");
    // The controller is set before the nodes exist, as loading a scene does.
    SceneObject* rig = world->CreateObject("Rig");
    auto* animator = rig->Add<Animator>();
    animator->SetController(world->System<AssetLibrary>().Load<AnimatorController>("rig_controller"));
    auto* instance = rig->Add<ModelInstance>();
    instance->model = "rig_played";
    instance->Build();
    // 25 steps of 0.02 s make 0.5 s, where swing has reached 45°. The wider tolerance below leaves
    // room for rounding in the summed steps.
    for (int i = 0; i < 25; ++i)
        animator->Update(0.02f);
    EXPECT_NEAR(PitchOf(rig->transform()->Find("Base/Arm")), 45.0f, 0.5f);

    instance->Build();  // the nodes are made again
    // One child means the second Build replaced the old Base instead of adding another beside it.
    EXPECT_EQ(rig->transform()->childCount(), 1);
    EXPECT_NEAR(PitchOf(rig->transform()->Find("Base/Arm")), 0.0f, 0.01f) << "new nodes at rest";
    // Another 0.5 s brings the clip to 1 s and 90°. A clip restarted by the rebuild would be at
    // 45° here, so the animator's time carries on while its targets are found anew.
    for (int i = 0; i < 25; ++i)
        animator->Update(0.02f);
    EXPECT_NEAR(PitchOf(rig->transform()->Find("Base/Arm")), 90.0f, 0.5f) << "the clip moves the new nodes";
}

TEST_F(GltfAnimationTest, DamagedAnimationsAreRefusedNamingTheFileAndTheAnimation) {
    // With writeBuffer false the .bin is left out, so the model points at a file that is not
    // there. The text in says is the part of the log message that tells the cases apart.
    const struct {
        const char* name;
        std::string text;
        bool writeBuffer;
        const char* says;
    } cases[] = {
        {"rig_no_buffer", Rig("rig_no_buffer.bin"), false, "rig_no_buffer.gltf does not load"},
        {"rig_far_accessor", Rig("rig_far_accessor.bin", "LINEAR", 9), true, "accessor 9 is not in the file"},
        {"rig_short_keys", Rig("rig_short_keys.bin", "LINEAR", 2, 2), true, "has 3 key times but 2 values"},
        {"rig_cubic", Rig("rig_cubic.bin", "CUBICSPLINE"), true, "uses CUBICSPLINE keys"},
        {"rig_long_view", Rig("rig_long_view.bin", "LINEAR", 2, 5), true, "reaches outside its buffer"},
        {"rig_no_node",
         Replaced(Rig("rig_no_node.bin"), R"("node": 1, "path": "rotation")",
                  R"("node": 7, "path": "rotation")"),
         true, "a channel targets no node of the scene"},
    };
    // In the long-view case, five VEC4 keys need 80 bytes where the view has 48. In the last case
    // node 7 is named where only 0 and 1 exist; Replaced alters swing's channel and leaves snap's
    // alone, as swing comes first.
    for (const auto& c : cases) {
        if (c.writeBuffer) Write(std::string("models/") + c.name + ".bin", RigBuffer());
        Write(std::string("models/") + c.name + ".gltf", c.text);
        Log::Clear();
        // One bad channel refuses the whole clip, even where swing's translation channel is
        // intact.
        EXPECT_EQ(world->System<AssetLibrary>().Load(std::string("models/") + c.name + "/swing"), nullptr)
            << c.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(c.name) + ".gltf does not load")) << c.name;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.says)) << c.name;
        // A missing buffer is a fault of the file and not of one animation, so the animation's
        // name is expected only in the other cases.
        if (std::string(c.says).find("does not load") == std::string::npos) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, "animation \"swing\"")) << c.name;
        }
    }
    // The buffer does exist, one folder above the model, so the refusal comes from where it lies
    // and not from a failed read.
    Write("rig_outside.bin", RigBuffer());
    Write("models/rig_outside.gltf", Rig("../rig_outside.bin"));
    Log::Clear();
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/rig_outside/swing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "is outside the model's folder"))
        << "buffers are read beside it";

    Write("models/rig_keys_too.bin", RigBuffer());
    Write("models/rig_keys_too.gltf", Rig("rig_keys_too.bin"));
    Log::Clear();
    // The model itself is sound here; only the animation asked for is absent, and the error names
    // it.
    EXPECT_EQ(world->System<AssetLibrary>().Load("models/rig_keys_too/none"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no animation \"none\""));
}

}  // namespace
