#pragma once

#include <string>
#include <string_view>

#include "platform/scene/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_events.h"

namespace Platform {

class Graphic;
class Text;

// A single line of text the player types. Clicking it (or ActivateInputField) focuses it; while
// focused and selected, the event system feeds it the frame's typed characters, backspace
// deletes the last character and return ends the edit. onValueChanged is raised whenever the text
// changes (except through SetTextWithoutNotify), onEndEdit when focus ends. characterLimit counts
// characters, not bytes (0: no limit).
class InputField : public Selectable, public IPointerClickHandler {
public:
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    TextValueEvent onValueChanged;
    TextValueEvent onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input of one frame (the event system calls this for the focused field).
    void ProcessTyping(std::string_view typed, bool backspace, bool submit);

    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void UpdateVisuals();
    std::string m_text;
    bool m_focused = false;
};

}  // namespace Platform
