// Anti-aliasing: with the quality level's samples at 4 a tilted box's edges blend into the
// background through several in-between shades; with none they step straight from one to the
// other.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/frontend/window_fixture.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"

namespace {

using Platform::Color;
using Platform::Vector3;

class WindowMsaaTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        auto* camera = MakeCamera({0.0f, 0.0f, -10.0f}, Vector3(0.0f));
        camera->orthographic = true;
        camera->orthographicSize = 2.0f;
        camera->backgroundColor = Color(0.05f, 0.05f, 0.1f, 1.0f);
        auto* sun = Make("Sun")->Add<Platform::Light>();
        sun->type = Platform::LightType::Directional;
        sun->shadows = Platform::LightShadows::None;  // a shadow's own edge would blend too
        white = std::make_unique<Platform::Material>("White");
        white->SetColor(Color(0.9f, 0.9f, 0.9f, 1.0f));
        auto* box = Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube);
        box->transform()->SetLocalScale(Vector3(2.0f));
        box->transform()->SetEulerAngles({0.0f, 0.0f, 20.0f});  // tilted in the picture's plane
        box->Get<Platform::MeshRenderer>()->SetSharedMaterial(white.get());
    }
    void TearDown() override {
        WindowTest::TearDown();
        white.reset();
    }

    struct Edges {
        int between = 0;  // pixels neither box nor background
        int shades = 0;   // distinct blends among them, in sixteenths
    };
    // Draws the scene at a quality level and sorts every pixel by where it lies between the
    // background (a corner) and the box's face (the centre).
    Edges DrawAtLevel(int level) {
        world->System<Platform::QualityLevels>().SetLevel(level);
        Frame();
        const Color background = At(4, 4);
        const Color face = At(kWidth / 2, kHeight / 2);
        const Vector3 span(face.r - background.r, face.g - background.g, face.b - background.b);
        EXPECT_GT(glm::dot(span, span), 0.3f) << "the box stands out from the background";
        Edges out;
        std::set<int> shades;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = At(x, y);
                const Vector3 d(c.r - background.r, c.g - background.g, c.b - background.b);
                const float t = glm::dot(d, span) / glm::dot(span, span);
                if (t < 0.1f || t > 0.9f) continue;
                ++out.between;
                shades.insert(static_cast<int>(t * 16.0f + 0.5f));
            }
        out.shades = static_cast<int>(shades.size());
        return out;
    }

    std::unique_ptr<Platform::Material> white;
};

TEST_F(WindowMsaaTest, FourSamplesBlendTheEdgesAndNoneDoNot) {
    const auto& levels = world->System<Platform::QualityLevels>().levels();
    ASSERT_EQ(levels[4].antiAliasing, 4);
    ASSERT_EQ(levels[2].antiAliasing, 0);

    // The box's outline is about 4 × 180 pixels long; most pixels along it are partly covered.
    const Edges smooth = DrawAtLevel(4);
    EXPECT_GT(smooth.between, 250);
    EXPECT_GE(smooth.shades, 3);

    const Edges hard = DrawAtLevel(2);
    EXPECT_LT(hard.between, 20);

    // Back again: the multisampled target is made anew.
    const Edges again = DrawAtLevel(4);
    EXPECT_GT(again.between, 250);
}

}  // namespace
