// The window draws materials' main textures on their surfaces (times the material colour), falls
// back to the colour alone for textures it cannot read, textures the grounds made in code (shapes
// and terrains) and hides world labels behind geometry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/frontend/window_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/content.h"
#include "platform/scene/log.h"
#include "platform/services/horse/shape_mesh.h"
#include "platform/ui/text_label.h"
#include "support/temp_folder.h"
#include "worldbuilding/terrain.h"

namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

bool Bluish(const Color& c) {
    return c.b > 0.3f && c.b > c.r * 2.0f && c.b > c.g * 1.5f;
}
bool Greenish(const Color& c) {
    return c.g > 0.3f && c.g > c.r * 2.0f && c.g > c.b * 2.0f;
}

// 8 x 8 pixels: red in the lower-left and upper-right quarters, blue in the other two.
std::unique_ptr<Platform::Texture> Checker() {
    auto t = std::make_unique<Platform::Texture>("checker", 8, 8);
    for (int y = 0; y < 8; ++y)  // top row first
        for (int x = 0; x < 8; ++x) {
            const bool red = (x < 4) == (y >= 4);
            t->pixels.insert(t->pixels.end(), {static_cast<uint8_t>(red ? 230 : 20), 20,
                                               static_cast<uint8_t>(red ? 20 : 230), 255});
        }
    return t;
}

class WindowTextureTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        camera = MakeCamera({0.0f, 0.0f, -6.0f}, Vector3(0.0f));
        auto* sun = Make("Sun")->Add<Platform::Light>();
        sun->type = Platform::LightType::Directional;
        sun->shadows = Platform::LightShadows::None;
        sun->transform()->SetEulerAngles({10.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        WindowTest::TearDown();
        materials.clear();
    }
    Platform::Material* Paint(const Color& c, Platform::Texture* texture) {
        materials.push_back(std::make_unique<Platform::Material>("Painted"));
        materials.back()->SetColor(c);
        materials.back()->SetMainTexture(texture);
        return materials.back().get();
    }
    Platform::SceneObject* Box(const Vector3& at, Platform::Material* m, float size = 2.0f) {
        auto* o = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale(Vector3(size));
        o->Get<Platform::MeshRenderer>()->SetSharedMaterial(m);
        return o;
    }
    Vector2 OnScreen(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }

    Platform::Camera* camera = nullptr;
    std::vector<std::unique_ptr<Platform::Material>> materials;
};

TEST_F(WindowTextureTest, TheTexturesPatternShowsOnEveryBoxOfABatch) {
    auto checker = Checker();
    Platform::Material* white = Paint(Color::White(), checker.get());
    // Two boxes of one material and mesh: one instanced draw.
    for (float x : {-1.6f, 1.6f})
        Box({x, 0.0f, 0.0f}, white, 2.0f);
    Frame();
    for (float x : {-1.6f, 1.6f}) {
        // The face towards the camera (z = -1): a quarter in from each corner is a texel's middle.
        const Vector2 left = OnScreen({x - 0.5f, -0.5f, -1.0f}), right = OnScreen({x + 0.5f, -0.5f, -1.0f});
        const bool redLeft = Share(left, 3, Testing::Reddish) > 0.9;
        EXPECT_GT(Share(redLeft ? left : right, 3, Testing::Reddish), 0.9) << x;
        EXPECT_GT(Share(redLeft ? right : left, 3, Bluish), 0.9)
            << x << ": two colours where flat colour gives one";
        const Vector2 above = OnScreen({redLeft ? x + 0.5f : x - 0.5f, 0.5f, -1.0f});
        EXPECT_GT(Share(above, 3, Testing::Reddish), 0.9) << x << ": checkered both ways";
    }

    // The texture multiplies the colour: a green material shows green where the texture is blue-
    // free, so the red quarters go dark and none stay red.
    white->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    Frame();
    Frame();
    EXPECT_LT(Share(OnScreen({-1.6f, 0.0f, -1.0f}), 20, Testing::Reddish), 0.01);
}

TEST_F(WindowTextureTest, TexturesThatCannotBeReadDrawTheColourAloneWithAnError) {
    Testing::TempFolder content("rampart-textures");
    std::filesystem::create_directories(content / "textures");
    std::ofstream(content / "textures" / "damaged.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    world->System<Platform::Content>().SetRoot(content.path().string());
    auto& assets = world->System<Platform::AssetLibrary>();
    auto* damaged = assets.Load<Platform::Texture>("textures/damaged");
    auto* missing = assets.Load<Platform::Texture>("textures/missing");
    ASSERT_TRUE(damaged && missing);
    auto wrongSize = std::make_unique<Platform::Texture>("short", 4, 4);
    wrongSize->pixels.assign(10, 0);

    const Color green(0.1f, 0.8f, 0.1f, 1.0f);
    const float xs[] = {-2.5f, 0.0f, 2.5f};
    Box({xs[0], 0.0f, 0.0f}, Paint(green, damaged), 1.6f);
    Box({xs[1], 0.0f, 0.0f}, Paint(green, missing), 1.6f);
    Box({xs[2], 0.0f, 0.0f}, Paint(green, wrongSize.get()), 1.6f);
    Platform::Log::Clear();
    Frame();
    for (float x : xs)
        EXPECT_GT(Share(OnScreen({x, 0.0f, -0.8f}), 6, Greenish), 0.95) << x;
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "short cannot be drawn"));
    Platform::Log::Clear();
    Frame();
    EXPECT_FALSE(Platform::Log::Contains(Platform::LogLevel::Error, "cannot be drawn")) << "said once";
}

TEST_F(WindowTextureTest, ShapesAndTerrainsShowTheirMaterialsTextureInTheirOwnColours) {
    auto checker = Checker();
    // Blue: the grounds' own colours replace it, so the red quarters show only if they do.
    // Blue: the grounds' own colours replace it, so the red quarters show only if they do. The
    // terrain is laid by its texture coordinates, the shape by box mapping.
    Platform::Material* byUv = Paint(Color(0.0f, 0.0f, 1.0f, 1.0f), checker.get());
    byUv->SetVector(Platform::TextureMapping::k_TilingProperty, {0.5f, 0.5f, 0.0f, 0.0f});
    Platform::Material* byBox = Paint(Color(0.0f, 0.0f, 1.0f, 1.0f), checker.get());
    byBox->CopyPropertiesFrom(*byUv);
    byBox->SetFloat(Platform::TextureMapping::k_BoxMappingProperty, 1.0f);
    camera->transform()->SetPosition({0.0f, 7.0f, -0.01f});
    camera->transform()->LookAt(Vector3(0.0f));
    world->Find("Sun")->transform()->SetEulerAngles({80.0f, 0.0f, 0.0f});

    // Right: a flat terrain, white; left: a white shape. Each 4 m across; one texture repeat is
    // 2 m, so its quarters are 1 m squares.
    auto* ground = Make("Ground")->Add<Rampart::Terrain>();
    ground->transform()->SetPosition({2.5f, 0.0f, 0.0f});
    ground->size = {4.0f, 4.0f};
    ground->resolution = 2;
    ground->heightScale = 0.0f;
    ground->grassColor = ground->highGrassColor = Color::White();
    ground->material = byUv;
    ground->Generate();
    auto* field = Make("Field");
    field->transform()->SetPosition({-2.5f, -0.25f, 0.0f});
    field->transform()->SetLocalScale({4.0f, 0.5f, 4.0f});
    auto* shape = field->Add<Platform::ShapeMesh>();
    shape->color = Color::White();
    shape->material = byBox;
    shape->OnCreate();
    // The same without the material: one colour where the texture shows two.
    auto* flat = Make("Flat Field");
    flat->transform()->SetPosition({0.0f, -0.25f, 3.5f});
    flat->transform()->SetLocalScale({8.0f, 0.5f, 1.5f});
    flat->Add<Platform::ShapeMesh>()->color = Color::White();
    Frame();

    const auto quarters = [&](float x, float z) {
        // The middles of two neighbouring 1 m squares of the repeat.
        return std::pair{OnScreen({x - 0.5f, 0.0f, z - 0.5f}), OnScreen({x + 0.5f, 0.0f, z - 0.5f})};
    };
    for (float x : {2.5f, -2.5f}) {
        const auto [a, b] = quarters(x, 0.0f);
        const bool redA = Share(a, 3, Testing::Reddish) > 0.9;
        EXPECT_GT(Share(redA ? a : b, 3, Testing::Reddish), 0.9) << x;
        EXPECT_GT(Share(redA ? b : a, 3, Bluish), 0.9) << x << ": two colours on one ground";
    }
    const auto [a, b] = quarters(-0.0f, 3.5f);
    const Color ca = At(static_cast<int>(a.x), static_cast<int>(a.y)),
                cb = At(static_cast<int>(b.x), static_cast<int>(b.y));
    EXPECT_NEAR(ca.r, cb.r, 0.03f);
    EXPECT_NEAR(ca.g, cb.g, 0.03f);
    EXPECT_NEAR(ca.b, cb.b, 0.03f);
    EXPECT_LT(Share(a, 3, Testing::Reddish) + Share(a, 3, Bluish), 0.01) << "flat colour is white";

    // The terrain's height colours multiply the texture: green leaves no red.
    ground->grassColor = ground->highGrassColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    ground->Generate();
    Frame();
    Frame();
    EXPECT_LT(Share(OnScreen({2.5f, 0.0f, 0.0f}), 20, Testing::Reddish), 0.01);
}

TEST_F(WindowTextureTest, ALabelBehindGeometryIsHiddenAndOneInFrontShows) {
    Platform::Material* green = Paint(Color(0.1f, 0.7f, 0.1f, 1.0f), nullptr);
    auto label = [&](const char* name, const Vector3& at) {
        auto* o = Make(name);
        o->transform()->SetPosition(at);
        auto* l = o->Add<Platform::TextLabel>();
        l->text = "HHH";
        l->fontSize = 10;
        l->color = Color(1.0f, 0.1f, 0.1f, 1.0f);
        l->anchor = Platform::Alignment::MiddleCenter;
        return o;
    };
    Platform::SceneObject* wall = Box({-2.0f, 0.0f, 0.0f}, green, 2.5f);
    Box({2.0f, 0.0f, 0.0f}, green, 2.5f);
    label("Behind", {-2.0f, 0.0f, 3.0f});
    label("In Front", {2.0f, 0.0f, -2.0f});
    // The depth tests answer a frame later.
    for (int i = 0; i < 3; ++i)
        Frame();
    const Vector2 behind = OnScreen({-2.0f, 0.0f, 3.0f}), front = OnScreen({2.0f, 0.0f, -2.0f});
    EXPECT_GT(Share(front, 14, Testing::Reddish), 0.05) << "the label before the box shows";
    EXPECT_EQ(Share(behind, 14, Testing::Reddish), 0.0) << "the label behind the box is hidden";

    // Out of the way, it shows again.
    wall->transform()->SetPosition({-2.0f, -20.0f, 0.0f});
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_GT(Share(behind, 14, Testing::Reddish), 0.05);
}

}  // namespace
