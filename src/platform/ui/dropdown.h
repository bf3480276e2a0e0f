#pragma once

#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget_events.h"

namespace Platform {

class Image;
class Text;

struct DropdownOption {
    std::string text;
    Ref<Sprite> image;
};

// A choice of one option. A click or a submit opens the list and closes it again; the window
// draws the open list and picks an option with Choose. value is the chosen option's index,
// always within the options (0 without options); onValueChanged is raised with the new index
// whenever it changes, except through SetValueWithoutNotify. The caption shows the chosen option.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    IntValueEvent onValueChanged;

    int value() const { return m_value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    void AddOptions(const std::vector<std::string>& texts);
    // Removes every option; the value returns to 0 without an event.
    void ClearOptions();
    // Shows the chosen option in the caption (after changing the options).
    void RefreshShownValue();

    bool isExpanded() const { return m_expanded; }
    void Show();
    void Hide();
    // The player picked an option of the open list: sets the value and closes the list.
    void Choose(int index);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    int m_value = 0;
    bool m_expanded = false;
};

}  // namespace Platform
