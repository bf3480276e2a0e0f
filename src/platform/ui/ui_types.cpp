// Registration of the interface types: what content can configure on widgets, and the methods
// that configured events and buttons can call.

#include "platform/scene/reflection.h"
#include "platform/ui/alignment.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"

// The registered names are strings apart from the C++ enumerators: renaming an enumerator leaves
// the name that content uses as it was, while changing a string here breaks content that uses it.
PLATFORM_REFLECT(Platform::Alignment) {
    type.Value("UpperLeft", Self::UpperLeft)
        .Value("UpperCenter", Self::UpperCenter)
        .Value("UpperRight", Self::UpperRight)
        .Value("MiddleLeft", Self::MiddleLeft)
        .Value("MiddleCenter", Self::MiddleCenter)
        .Value("MiddleRight", Self::MiddleRight)
        .Value("LowerLeft", Self::LowerLeft)
        .Value("LowerCenter", Self::LowerCenter)
        .Value("LowerRight", Self::LowerRight);
}

// Only the stored fields are listed. pixelSize and aspect are worked out from them on each call:
// the left half of a 200 by 100 texture, region width 0.5 and height 1, is 100 by 100 pixels with
// aspect 1.
PLATFORM_REFLECT(Platform::Sprite) {
    type.Field("name", &Self::name)
        .Field("color", &Self::color)
        .Field("texture", &Self::texture)
        .Field("region", &Self::region)
        .Field("slice", &Self::slice);
}

// Anchors and pivot come before the placement that depends on them.
PLATFORM_REFLECT(Platform::RectTransform) {
    // These are properties with setters, so a change from content takes the same path as one from
    // code.
    type.Property("anchorMin", &Self::anchorMin, &Self::SetAnchorMin)
        .Property("anchorMax", &Self::anchorMax, &Self::SetAnchorMax)
        .Property("pivot", &Self::pivot, &Self::SetPivot)
        .Property("anchoredPosition", &Self::anchoredPosition, &Self::SetAnchoredPosition)
        .Property("sizeDelta", &Self::sizeDelta, &Self::SetSizeDelta);
}

PLATFORM_REFLECT(Platform::CanvasRenderMode) {
    type.Value("ScreenSpaceOverlay", Self::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", Self::ScreenSpaceCamera)
        .Value("WorldSpace", Self::WorldSpace);
}

PLATFORM_REFLECT(Platform::Canvas) {
    // renderMode and scaleFactor go through setters, while the two sorting fields are written
    // directly. Navigation does not read sortingOrder itself: CanvasOrderOf asks
    // effectiveSortingOrder.
    type.Property("renderMode", &Self::renderMode, &Self::SetRenderMode)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("overrideSorting", &Self::overrideSorting)
        .Property("scaleFactor", &Self::scaleFactor, &Self::SetScaleFactor);
}

PLATFORM_REFLECT(Platform::CanvasGroup) {
    // interactable here belongs to the group and is separate from the field of the same name on
    // Selectable. A widget reacts only if its own flag is set and CanvasGroup::AllowsInteraction
    // agrees.
    type.Field("alpha", &Self::alpha)
        .Field("interactable", &Self::interactable)
        .Field("blocksRaycasts", &Self::blocksRaycasts)
        .Field("ignoreParentGroups", &Self::ignoreParentGroups);
}

// The empty body registers the type with nothing to configure.
PLATFORM_REFLECT(Platform::RectMask) {}

PLATFORM_REFLECT(Platform::Graphic) {
    // Image and Text name this type as their base, so color and raycastTarget are listed once here
    // and not repeated there.
    type.Abstract().Field("color", &Self::color).Field("raycastTarget", &Self::raycastTarget);
}

PLATFORM_REFLECT(Platform::ImageType) {
    type.Value("Simple", Self::Simple)
        .Value("Sliced", Self::Sliced)
        .Value("Tiled", Self::Tiled)
        .Value("Filled", Self::Filled);
}

PLATFORM_REFLECT(Platform::FillStyle) {
    type.Value("Horizontal", Self::Horizontal)
        .Value("Vertical", Self::Vertical)
        .Value("Sweep90", Self::Sweep90)
        .Value("Sweep180", Self::Sweep180)
        .Value("Sweep360", Self::Sweep360);
}

PLATFORM_REFLECT(Platform::Image) {
    // fillAmount is the one entry with a setter. It comes last, so the sprite and the fill
    // settings are already in place when the setter runs.
    type.Base<Platform::Graphic>()
        .Field("sprite", &Self::sprite)
        .Field("imageType", &Self::imageType)
        .Field("preserveAspect", &Self::preserveAspect)
        .Field("fillStyle", &Self::fillStyle)
        .Field("fillStart", &Self::fillStart)
        .Field("sweepClockwise", &Self::sweepClockwise)
        .Property("fillAmount", &Self::fillAmount, &Self::SetFillAmount);
}

PLATFORM_REFLECT(Platform::Text) {
    // The colour comes from Graphic. The fields listed here are written directly, with no setter
    // to tell anyone of a change.
    type.Base<Platform::Graphic>()
        .Field("text", &Self::text)
        .Field("fontSize", &Self::fontSize)
        .Field("alignment", &Self::alignment);
}

PLATFORM_REFLECT(Platform::TextLabel) {
    // TextLabel is a plain component and not a Graphic, so it has to list its own color. Its
    // fontSize starts at 0, meaning the font's own size, where Text starts at 14.
    type.Field("text", &Self::text)
        .Field("color", &Self::color)
        .Field("fontSize", &Self::fontSize)
        .Field("characterSize", &Self::characterSize)
        .Field("anchor", &Self::anchor);
}

PLATFORM_REFLECT(Platform::NavigationMode) {
    // The four links of Navigation are read only in Explicit. The other modes ignore them, so
    // links filled in under Automatic have no effect.
    type.Value("None", Self::None)
        .Value("Horizontal", Self::Horizontal)
        .Value("Vertical", Self::Vertical)
        .Value("Automatic", Self::Automatic)
        .Value("Explicit", Self::Explicit);
}

PLATFORM_REFLECT(Platform::Navigation) {
    // The mode and links are read afresh on each move, so they can be changed at any time and in
    // any order.
    type.Field("mode", &Self::mode)
        .Field("selectOnUp", &Self::selectOnUp)
        .Field("selectOnDown", &Self::selectOnDown)
        .Field("selectOnLeft", &Self::selectOnLeft)
        .Field("selectOnRight", &Self::selectOnRight);
}

PLATFORM_REFLECT(Platform::Selectable) {
    // Being plain fields, these take effect when next read. Clearing interactable refuses the next
    // press, but by itself neither ends a press in progress nor drops the selection. Select does
    // nothing on a disabled widget.
    type.Field("interactable", &Self::interactable)
        .Field("navigation", &Self::navigation)
        .Field("targetGraphic", &Self::targetGraphic)
        .Method("Select", &Self::Select);
}

PLATFORM_REFLECT(Platform::Button) {
    // Press is registered next to onClick, so a configured event can call it by name, as it can
    // the inherited Select.
    type.Base<Platform::Selectable>().Field("onClick", &Self::onClick).Method("Press", &Self::Press);
}

// Values come before the events, so that setting them while loading calls nothing.
PLATFORM_REFLECT(Platform::Toggle) {
    // graphic comes before isOn so that SetIsOn already has the graphic to switch. A toggle starts
    // on, so content that sets isOn to true changes nothing. SetIsOn is listed twice, as the
    // setter of the property and as a method that events can call; the variant without
    // notification is not offered.
    type.Base<Platform::Selectable>()
        .Field("graphic", &Self::graphic)
        .Property("isOn", &Self::isOn, &Self::SetIsOn)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetIsOn", &Self::SetIsOn);
}

PLATFORM_REFLECT(Platform::SliderDirection) {
    // The first two run along x and the last two along y. RightToLeft and TopToBottom are the
    // reversed ones, where the slider uses one minus the fraction.
    type.Value("LeftToRight", Self::LeftToRight)
        .Value("RightToLeft", Self::RightToLeft)
        .Value("BottomToTop", Self::BottomToTop)
        .Value("TopToBottom", Self::TopToBottom);
}

PLATFORM_REFLECT(Platform::Slider) {
    // The range and rounding must come before value. With the default range 0..1, a value of 40
    // set first would be clamped to 1 and stay there once the maximum rose to 100. The bounds may
    // cross for a moment: a minimum of 5 against the default maximum of 1 clamps into 1..5, and a
    // maximum of 10 then gives 5..10. The direction and rectangles come first so that these
    // setters redraw the right anchors.
    type.Base<Platform::Selectable>()
        .Field("direction", &Self::direction)
        .Field("fillRect", &Self::fillRect)
        .Field("handleRect", &Self::handleRect)
        .Property("minValue", &Self::minValue, &Self::SetMinValue)
        .Property("maxValue", &Self::maxValue, &Self::SetMaxValue)
        .Property("wholeNumbers", &Self::wholeNumbers, &Self::SetWholeNumbers)
        .Property("value", &Self::value, &Self::SetValue)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetValue", &Self::SetValue)
        .Method("SetNormalizedValue", &Self::SetNormalizedValue);
}

PLATFORM_REFLECT(Platform::DropdownOption) {
    // Registered on its own because Dropdown exposes its options as a field, and each entry needs
    // its parts known.
    type.Field("text", &Self::text).Field("image", &Self::image);
}

PLATFORM_REFLECT(Platform::Dropdown) {
    // The options and caption links come before value, so they are filled in when SetValue runs;
    // onValueChanged follows it, as with Toggle.
    type.Base<Platform::Selectable>()
        .Field("options", &Self::options)
        .Field("captionText", &Self::captionText)
        .Field("captionImage", &Self::captionImage)
        .Property("value", &Self::value, &Self::SetValue)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetValue", &Self::SetValue)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

PLATFORM_REFLECT(Platform::InputField) {
    // characterLimit and the two component links are in place before SetText runs, and both events
    // come after it, so loading the text calls no configured handler.
    type.Base<Platform::Selectable>()
        .Field("characterLimit", &Self::characterLimit)
        .Field("textComponent", &Self::textComponent)
        .Field("placeholder", &Self::placeholder)
        .Property("text", &Self::text, &Self::SetText)
        .Field("onValueChanged", &Self::onValueChanged)
        .Field("onEndEdit", &Self::onEndEdit)
        .Method("SetText", &Self::SetText)
        .Method("ActivateInputField", &Self::ActivateInputField)
        .Method("DeactivateInputField", &Self::DeactivateInputField);
}

// The normalised position is read from where the content is, so content places the content.
PLATFORM_REFLECT(Platform::ScrollView) {
    // ScrollView names no Selectable base here, so it gets none of the interactable or navigation
    // entries. The two normalised positions are offered as methods for events to call, not as
    // values to load.
    type.Field("content", &Self::content)
        .Field("viewport", &Self::viewport)
        .Field("horizontal", &Self::horizontal)
        .Field("vertical", &Self::vertical)
        .Field("scrollSensitivity", &Self::scrollSensitivity)
        .Field("onValueChanged", &Self::onValueChanged)
        .Method("SetHorizontalNormalizedPosition", &Self::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &Self::SetVerticalNormalizedPosition);
}

PLATFORM_REFLECT(Platform::Padding) {
    // The order of sides differs from Sprite::slice, which goes left, bottom, right, top.
    type.Field("left", &Self::left)
        .Field("right", &Self::right)
        .Field("top", &Self::top)
        .Field("bottom", &Self::bottom);
}

PLATFORM_REFLECT(Platform::LayoutGroup) {
    // The linear and grid groups both build on this entry, so padding and childAlignment belong
    // here. A field added here reaches all of them.
    type.Abstract().Field("padding", &Self::padding).Field("childAlignment", &Self::childAlignment);
}

PLATFORM_REFLECT(Platform::LinearLayoutGroup) {
    // A second abstract level, holding what rows and columns share. The grid does not pass through
    // it, so these child size switches are not offered there.
    type.Base<Platform::LayoutGroup>()
        .Abstract()
        .Field("spacing", &Self::spacing)
        .Field("childControlWidth", &Self::childControlWidth)
        .Field("childControlHeight", &Self::childControlHeight)
        .Field("childForceExpandWidth", &Self::childForceExpandWidth)
        .Field("childForceExpandHeight", &Self::childForceExpandHeight);
}

PLATFORM_REFLECT(Platform::HorizontalLayoutGroup) {
    // Adds no entries of its own: its settings come from LinearLayoutGroup, and through that from
    // LayoutGroup.
    type.Base<Platform::LinearLayoutGroup>();
}

PLATFORM_REFLECT(Platform::VerticalLayoutGroup) {
    // Has the same settings as the horizontal group, but stays a separate type so that content can
    // name either one.
    type.Base<Platform::LinearLayoutGroup>();
}

PLATFORM_REFLECT(Platform::GridCorner) {
    // Only the four corners, unlike Alignment with its nine places: MiddleCenter, for one, is not
    // a valid name here.
    type.Value("UpperLeft", Self::UpperLeft)
        .Value("UpperRight", Self::UpperRight)
        .Value("LowerLeft", Self::LowerLeft)
        .Value("LowerRight", Self::LowerRight);
}

PLATFORM_REFLECT(Platform::GridAxis) {
    // These names also occur in NavigationMode and FillStyle, but each enum is registered
    // separately, so a change here does not touch the others.
    type.Value("Horizontal", Self::Horizontal).Value("Vertical", Self::Vertical);
}

PLATFORM_REFLECT(Platform::GridConstraint) {
    type.Value("Flexible", Self::Flexible)
        .Value("FixedColumnCount", Self::FixedColumnCount)
        .Value("FixedRowCount", Self::FixedRowCount);
}

PLATFORM_REFLECT(Platform::GridLayoutGroup) {
    // Built directly on LayoutGroup, so it lists a spacing of its own, independent of the one in
    // LinearLayoutGroup.
    type.Base<Platform::LayoutGroup>()
        .Field("cellSize", &Self::cellSize)
        .Field("spacing", &Self::spacing)
        .Field("startCorner", &Self::startCorner)
        .Field("startAxis", &Self::startAxis)
        .Field("constraint", &Self::constraint)
        .Field("constraintCount", &Self::constraintCount);
}
