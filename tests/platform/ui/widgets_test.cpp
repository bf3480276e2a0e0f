/*
 * Drives the slider, toggle, dropdown, input field, scroll view and image of the UI library
 * through scripted pointer, key and wheel input as well as direct setter calls. Each test builds
 * its widgets on one root canvas, attaches recorders to their events, and compares the recorded
 * sequence with the values the widgets hold. The sequences matter as much as the final state: they
 * show which changes raise an event, which are silent and which are refused. Input takes effect
 * only when a frame runs, so a scripted move or key is followed by Frames before anything is
 * checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/scene/json_reader.h"
#include "platform/scene/log.h"
#include "platform/scene/type_info.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Every value an event was raised with.
template <class T>
struct Values {
    std::vector<T> seen;
    template <class E>
    void Listen(E& event) {
        // The listener keeps a pointer to this recorder, so a Values must stay in place for as
        // long as the event can still be raised.
        event.AddListener([this](T v) { seen.push_back(v); });
    }
};

class WidgetsTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("canvas");
    }
    // The rectangle is in screen pixels because the canvas is the direct parent. The Image goes on
    // before the widget, the same order MakeButton uses.
    template <class W>
    W* MakeWidget(const std::string& name, const Rect& r) {
        auto* o = MakeRect(name, canvas->sceneObject(), r)->sceneObject();
        o->Add<Image>();
        return o->Add<W>();
    }
    Canvas* canvas = nullptr;
};

// Raising the maximum to 10 leaves the value at 0, so it adds nothing to the record. The silent 2
// is also missing; 6.6 is rounded to 7 once whole numbers are on, and lowering the maximum to 5
// raises 5. NaN is logged as an error and leaves 5 in place, which is why the normalised value
// ends at 5 / 5 = 1.
TEST_F(WidgetsTest, SliderRaisesOnEachChangeOfItsConstrainedValue) {
    auto* slider = MakeWidget<Slider>("slider", {0, 0, 200, 20});
    Values<float> v;
    v.Listen(slider->onValueChanged);
    slider->SetMaxValue(10);
    slider->SetValue(4);
    slider->SetValue(4);   // unchanged: nothing
    slider->SetValue(25);  // clamped to 10
    slider->SetValueWithoutNotify(2);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    slider->SetMaxValue(5);  // pulls the value into the new range
    slider->SetValue(NAN);
    EXPECT_EQ(v.seen, (std::vector<float>{4, 10, 7, 5}));
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(slider->normalizedValue(), 1.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Slider"));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndMovesItsFill) {
    auto* slider = MakeWidget<Slider>("slider", {100, 0, 200, 20});
    auto* fill = Make("fill", slider->sceneObject())->Add<RectTransform>();
    slider->fillRect = fill;
    Values<float> v;
    v.Listen(slider->onValueChanged);
    // The slider spans x 100 to 300, so a press at 150 gives (150 - 100) / 200 = 0.25, and 250
    // gives 0.75. At 900 the pointer is far outside, yet the drag still belongs to the slider and
    // the value stops at 1.
    Touch(0, {150, 10});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    input->TouchMove(0, {250, 10});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f) << "dragging needs no threshold";
    input->TouchMove(0, {900, 10});
    Frames(1);
    Lift(0);
    // Three entries: lifting the finger raises nothing further.
    EXPECT_EQ(v.seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(fill->anchorMax().x, 1.0f);
    slider->SetValue(0.5f);
    EXPECT_EQ(fill->anchorMax().x, 0.5f);
    EXPECT_EQ(fill->anchorMin().x, 0.0f);

    slider->interactable = false;
    // On a slider that takes input this tap would give (120 - 100) / 200 = 0.1.
    Tap({120, 10});
    EXPECT_EQ(slider->value(), 0.5f);
}

// A new toggle is on, so the first tap turns it off. The silent call switches it back on, updating
// the mark but not the record, and the second tap turns it off again; hence two false entries and
// no true.
TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsMark) {
    auto* toggle = MakeWidget<Toggle>("toggle", {0, 0, 50, 50});
    auto* mark = MakeImage("mark", toggle->sceneObject(), {10, 10, 30, 30});
    toggle->graphic = mark;
    Values<bool> v;
    v.Listen(toggle->onValueChanged);
    Tap({25, 25});  // on the mark: it is part of the toggle
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    toggle->SetIsOn(false);  // unchanged
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->enabled());
    // This point is inside the toggle but outside the mark, which covers 10 to 40 on both axes.
    Tap({45, 45});
    EXPECT_EQ(v.seen, (std::vector<bool>{false, false}));
}

TEST_F(WidgetsTest, DropdownKeepsItsValueWithinTheOptions) {
    auto* dropdown = MakeWidget<Dropdown>("dropdown", {0, 0, 100, 30});
    auto* caption = MakeRect("caption", dropdown->sceneObject(), {0, 0, 100, 30})->sceneObject()->Add<Text>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"Low", "Medium", "High"});
    Values<int> v;
    v.Listen(dropdown->onValueChanged);
    // The caption shows the first option as soon as the options are added, without a SetValue.
    EXPECT_EQ(caption->text, "Low");
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // clamped: still 2
    dropdown->SetValue(-1);
    // The caption follows a silent change too; only the event is left out.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(v.seen, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->text, "Medium");

    Tap({50, 15});
    EXPECT_TRUE(dropdown->isExpanded());
    // The value was 1, so choosing 2 is a change and makes the third entry. ClearOptions then
    // returns the value to 0 and empties the caption without raising, so the count stays at 3.
    dropdown->Choose(2);
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(v.seen.back(), 2);
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "");
    EXPECT_EQ(v.seen.size(), 3u);
}

TEST_F(WidgetsTest, InputFieldTakesTypingWhileFocused) {
    auto* field = MakeWidget<InputField>("name", {0, 0, 200, 30});
    auto* shown = MakeRect("text", field->sceneObject(), {0, 0, 200, 30})->sceneObject()->Add<Text>();
    // The text covers the whole field, so it is taken out of pointer hits and the press lands on
    // the field itself.
    shown->raycastTarget = false;
    field->textComponent = shown;
    // The limit counts characters, not bytes: "Rémix" is five characters but six bytes in UTF-8.
    // After "Ré" there is room for three more, so "mi\nxyz" contributes "mix" and the rest is
    // dropped.
    field->characterLimit = 5;
    Values<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& t) { changed.seen.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.seen.push_back(t); });

    // Text typed without focus is lost rather than kept for later: it appears neither in the field
    // nor in the record of changes.
    input->Type("ignored");
    Frames(1);
    EXPECT_EQ(field->text(), "") << "not focused";

    Tap({100, 15});
    ASSERT_TRUE(field->isFocused());
    input->Type("Ré");
    Frames(1);
    input->Type("mi\nxyz");  // the new line is not text; the limit cuts at five characters
    Frames(1);
    EXPECT_EQ(field->text(), "Rémix");
    input->Tap(KeyCode::Backspace);
    Frames(1);
    input->Tap(KeyCode::Backspace);
    Frames(2);  // seen up, then down again
    // Return closes the edit, raising onEndEdit once with the final text and dropping the focus.
    input->Tap(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(changed.seen, (std::vector<std::string>{"Ré", "Rémix", "Rémi", "Rém"}));
    EXPECT_EQ(ended.seen, (std::vector<std::string>{"Rém"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "Rém");

    Tap({100, 15});
    // The point is well outside the 200 x 30 field. The edit ends with its text unchanged, and
    // onEndEdit is still raised.
    Tap({500, 500});
    EXPECT_EQ(ended.seen.size(), 2u) << "pressing elsewhere ends the edit";
}

// The view shows 200 x 100 of a 600 x 300 content, which leaves 400 hidden across and 200 hidden
// vertically. Position 0 lines up the left or bottom edges and 1 the right or top ones, so the
// content's x is 100 - 400 * position: 0.25 gives 0.
TEST_F(WidgetsTest, ScrollViewPlacesItsContentByNormalisedPosition) {
    auto* view = MakeRect("view", canvas->sceneObject(), {100, 100, 200, 100});
    auto* scroll = view->sceneObject()->Add<ScrollView>();
    auto* content = MakeRect("content", view->sceneObject(), {0, 0, 600, 300});
    scroll->content = content;
    Values<Vector2> v;
    v.Listen(scroll->onValueChanged);

    scroll->SetNormalizedPosition({1, 0});
    EXPECT_EQ(content->screenRect().xMax(), 300.0f) << "right edges together";
    EXPECT_EQ(content->screenRect().y, 100.0f) << "bottom edges together";
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_EQ(content->screenRect().x, 0.0f) << "a quarter of the 400 hidden";
    scroll->SetVerticalNormalizedPosition(5);  // kept within range: top edges together
    EXPECT_EQ(content->screenRect().yMax(), 200.0f);
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0.25f, 1));
    // One event for each of the three setter calls, the clamped one included, since 5 became 1 and
    // that differed from the 0 before it.
    ASSERT_EQ(v.seen.size(), 3u);
    EXPECT_EQ(v.seen.back(), Vector2(0.25f, 1));

    // Dragging right past the left edge stops there.
    Touch(0, {200, 150});
    // The content's left edge stands at 0 and the view's at 100, so only 100 pixels of travel are
    // left. The drag covers 200 in two moves and is held at position 0.
    input->TouchMove(0, {215, 150});
    Frames(1);
    input->TouchMove(0, {400, 150});
    Frames(1);
    Lift(0);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(content->screenRect().x, 100.0f);

    // The wheel turned away from the user shows what lies above.
    scroll->SetVerticalNormalizedPosition(0);
    input->MoveMouse({200, 150});
    // A scroll of 50 against the 200 hidden vertically moves the position by 50 / 200 = 0.25.
    input->Scroll({0, 50});
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(WidgetsTest, ConfiguredCallsRunBeforeRunTimeListeners) {
    int clicks = 0;
    // The click counter is itself a run-time listener and is added before the configured call, so
    // the order tested here does not come from the order of adding.
    auto* button = MakeButton("close", canvas->sceneObject(), {0, 0, 100, 100}, &clicks);
    auto* page = Make("page");
    // As a scene configures it: the click hides the page, with a fixed argument.
    ASSERT_TRUE(button->onClick.AddPersistentCall(page, "SetActive", MethodArgument::Bool(false)));
    button->onClick.AddListener([&] { EXPECT_FALSE(page->activeSelf()) << "the configured call ran first"; });
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(page->activeSelf());

    // Value changes hand their value to a configured method that takes one.
    auto* master = MakeWidget<Slider>("master", {0, 200, 100, 20});
    auto* follower = MakeWidget<Slider>("follower", {0, 300, 100, 20});
    // No fixed argument is given, so the slider's new value is passed on to the follower.
    ASSERT_TRUE(master->onValueChanged.AddPersistentCall(follower, "SetValue"));
    auto* toggle = MakeWidget<Toggle>("show", {200, 0, 50, 50});
    ASSERT_TRUE(toggle->onValueChanged.AddPersistentCall(page, "SetActive"));
    master->SetValue(0.4f);
    EXPECT_FLOAT_EQ(follower->value(), 0.4f);
    // The toggle starts on, and setting it on again would raise nothing. Going through false first
    // makes the final true a real change, which shows the page the button had hidden.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_TRUE(page->activeSelf());
}

TEST_F(WidgetsTest, ContentConfiguresWidgetsInFieldOrder) {
    std::vector<ContentError> errors;
    ReadContext ctx(errors);
    auto* slider = MakeWidget<Slider>("volume", {0, 0, 100, 20});
    // The value would be clamped to the default 0..1 if it were set before the range.
    ReadFields(ctx, *TypeRegistry::Find<Slider>(), slider,
               nlohmann::json::parse(
                   R"({"value": 7, "maxValue": 10, "wholeNumbers": true, "interactable": false})"));
    auto* rect = Make("panel", canvas->sceneObject())->Add<RectTransform>();
    ReadFields(ctx, *TypeRegistry::Find<RectTransform>(), rect,
               nlohmann::json::parse(R"({"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                         "anchoredPosition": [-10, -10], "sizeDelta": [80, 40]})"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_FALSE(slider->interactable);
    // The anchor and pivot are the top right corner of the 800 x 600 screen. Moved in by 10, that
    // corner is at (790, 590), and a size of 80 x 40 puts the lower left at (710, 550).
    EXPECT_EQ(rect->screenRect(), Rect(710, 550, 80, 40));
}

TEST_F(WidgetsTest, ImageFillAmountStaysWithinRange) {
    auto* image = MakeImage("bar", canvas->sceneObject(), {0, 0, 10, 10});
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // NaN cannot be clamped to either end, so the amount keeps its earlier 0 and an error is
    // logged.
    image->SetFillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "fill amount"));
}

}  // namespace
