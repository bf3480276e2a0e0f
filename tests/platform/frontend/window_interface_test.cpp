// The window draws the interface where its layout puts it, and SDL's events reach the widgets.

#include <gtest/gtest.h>

#include "platform/frontend/window_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;

// Lays out buttons, labels, a toggle and a text field on a canvas, then checks their pixels and
// their answers to SDL events. Element places an object by a rectangle in pixels, and MakeButton
// and the tests add the widgets to it. Click and Key hand events straight to the window and run a
// frame after each press and each release, so a widget meets them in separate steps. Drawing is
// judged from the captured pixels, behaviour from click counts and widget state.
class WindowInterfaceTest : public Testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        world->System<Platform::EventSystem>();
        canvas = Make("Canvas")->Add<Platform::Canvas>();
    }
    // An element with its rectangle in screen pixels from the lower left.
    Platform::SceneObject* Element(const std::string& name, const Rect& r,
                                   Platform::SceneObject* parent = nullptr) {
        // Without a parent the rectangle counts from the canvas corner, otherwise from the
        // parent's: the label at (0, 0) with the button's size covers the button.
        auto* t = Make(name, parent ? parent : canvas->sceneObject())->Add<Platform::RectTransform>();
        t->SetAnchors({0, 0}, {0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta(r.size());
        t->SetAnchoredPosition(r.min());
        return t->sceneObject();
    }
    // The listener keeps the `clicks` pointer, so the counter must outlive the clicks sent to the
    // button. The image is made the target graphic, whose colour the press test watches.
    Platform::Button* MakeButton(const Rect& r, const Color& color, int* clicks) {
        auto* o = Element("Button", r);
        auto* image = o->Add<Platform::Image>();
        image->color = color;
        auto* b = o->Add<Platform::Button>();
        b->targetGraphic = Platform::Ref<Platform::Graphic>(image);
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Click(const Vector2& p) {
        Push(MouseEvent(SDL_MOUSEMOTION, p));
        Push(MouseEvent(SDL_MOUSEBUTTONDOWN, p));
        Frame();
        Push(MouseEvent(SDL_MOUSEBUTTONUP, p));
        Frame();
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
        Frame();
        e.type = SDL_KEYUP;
        Push(e);
        Frame();
    }

    Platform::Canvas* canvas = nullptr;
};

// Green has to beat red and blue by a factor of 1.6, not just be bright, which keeps white text
// out. The button's 0.75 against 0.25 passes easily.
bool Greenish(const Color& c) {
    return c.g > 0.5f && c.g > c.r * 1.6f && c.g > c.b * 1.6f;
}
bool Whitish(const Color& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

TEST_F(WindowInterfaceTest, ButtonAndTextAreDrawnWhereTheLayoutPutsThem) {
    int clicks = 0;
    const Rect r(60, 40, 200, 80);
    auto* button = MakeButton(r, Color(0.2f, 0.75f, 0.25f, 1.0f), &clicks);
    auto* label = Element("Label", Rect(0, 0, 200, 80), button->sceneObject())->Add<Platform::Text>();
    label->text = "PLAY";
    label->fontSize = 40;
    label->alignment = Platform::Alignment::MiddleCenter;
    Frame();
    // The button's corners are its colour; the sky is left and above it.
    EXPECT_GT(Share({r.x + 8, r.y + 8}, 4, Greenish), 0.95);
    EXPECT_GT(Share({r.xMax() - 8, r.yMax() - 8}, 4, Greenish), 0.95);
    // The button covers x 60 to 260 and y 40 to 120, so these samples at x 40 and y 150 miss it.
    EXPECT_LT(Share({r.x - 20, r.y + 40}, 4, Greenish), 0.05);
    EXPECT_LT(Share({r.x + 100, r.yMax() + 30}, 4, Greenish), 0.05);

    // The white text sits in the middle of the button, centred.
    double sumX = 0.0;
    int white = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (Whitish(At(x, y))) {
                // Summing the columns of white pixels gives their mean x, which should be near the
                // button's centre at 160.
                sumX += x;
                ++white;
            }
    // Has to stop the test here: with no white pixels the mean below would divide by zero.
    ASSERT_GT(white, 200);
    EXPECT_NEAR(sumX / white, r.center().x, 12.0);
    EXPECT_LT(Share({r.x + 100, r.y + 130}, 30, Whitish), 0.01);
}

TEST_F(WindowInterfaceTest, PressedButtonIsDrawnDarkerAndClickCountsOnce) {
    int clicks = 0;
    const Rect r(300, 100, 160, 80);
    MakeButton(r, Color(0.2f, 0.75f, 0.25f, 1.0f), &clicks);
    Frame();
    // Five pixels in from the corner, and in the green channel, which is the button's strongest.
    const float normal = At(static_cast<int>(r.x) + 5, static_cast<int>(r.y) + 5).g;
    Push(MouseEvent(SDL_MOUSEMOTION, r.center()));
    Push(MouseEvent(SDL_MOUSEBUTTONDOWN, r.center()));
    Frame();
    const float pressed = At(static_cast<int>(r.x) + 5, static_cast<int>(r.y) + 5).g;
    EXPECT_LT(pressed, normal - 0.05f);
    // The press alone must not count; the click comes with the release.
    EXPECT_EQ(clicks, 0);
    Push(MouseEvent(SDL_MOUSEBUTTONUP, r.center()));
    Frame();
    EXPECT_EQ(clicks, 1);

    // A press that leaves the button before the release is no click.
    Push(MouseEvent(SDL_MOUSEBUTTONDOWN, r.center()));
    Frame();
    // The point (20, 20) is outside the button, which starts at x 300, so the count must stay at
    // one.
    Push(MouseEvent(SDL_MOUSEMOTION, {20, 20}));
    Push(MouseEvent(SDL_MOUSEBUTTONUP, {20, 20}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInterfaceTest, KeysAndTypingReachTheSelectedWidget) {
    auto* toggleObject = Element("Toggle", Rect(40, 200, 60, 60));
    toggleObject->Add<Platform::Image>();
    auto* toggle = toggleObject->Add<Platform::Toggle>();
    Frame();
    ASSERT_TRUE(toggle->isOn());
    // Return goes to the selected widget, so the toggle is selected before the key is sent.
    toggle->Select();
    Key(SDLK_RETURN);
    EXPECT_FALSE(toggle->isOn());

    auto* fieldObject = Element("Field", Rect(200, 200, 240, 50));
    fieldObject->Add<Platform::Image>();
    auto* text = Element("Text", Rect(0, 0, 240, 50), fieldObject)->Add<Platform::Text>();
    auto* field = fieldObject->Add<Platform::InputField>();
    field->textComponent = Platform::Ref<Platform::Text>(text);
    Frame();
    // Clicking the middle of the field gives it the focus, which the typed text needs.
    Click(Rect(200, 200, 240, 50).center());
    ASSERT_TRUE(field->isFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Dün");
    Push(typed);
    Frame();
    Key(SDLK_BACKSPACE);
    // Backspace takes off the last letter only, and the ü before it, two bytes in UTF-8, must stay
    // whole.
    EXPECT_EQ(field->text(), "Dü");
}

}  // namespace
