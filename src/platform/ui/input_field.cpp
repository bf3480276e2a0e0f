/*
 * Keeps one line of UTF-8 text and its editing focus. Every change of the text goes through Set,
 * which applies the limit, refreshes the visuals and then notifies. Return, deselection and
 * disabling all end the edit through DeactivateInputField, so onEndEdit is raised from one place.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace Platform {

namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The longest prefix holding at most `limit` characters.
std::string_view FirstCharacters(std::string_view s, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == limit) return s.substr(0, i);
    return s;
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
    if (characterLimit > 0 && CountCharacters(text) > static_cast<std::size_t>(characterLimit))
        text = std::string(FirstCharacters(text, static_cast<std::size_t>(characterLimit)));
    // Compared after cutting, so typing into a full field raises no event.
    if (text == m_text) return;
    m_text = std::move(text);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string_view text) {
    Set(std::string(text), true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(std::string(text), false);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!isSelected()) Select();
    m_focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // onEndEdit twice.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
    if (!m_focused || !IsInteractable() || (typed.empty() && !backspace && !submit)) return;
    std::string next = m_text;
    if (backspace && !next.empty()) {
        // Steps back to the character's first byte: for a two-byte character both bytes go, never
        // half of it.
        std::size_t cut = next.size() - 1;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(next[cut])))
            --cut;
        next.erase(cut);
    }
    // A single line: control characters (new lines, tabs) are not text.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;
    // Backspace has already acted on the old text, before the typed characters were added. Storing
    // the result before ending the edit lets onEndEdit carry this frame's typing.
    Set(std::move(next), true);
    if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& event) {
    if (!event.isPrimary() || !pressAccepted()) return;
    ClearPress();
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void InputField::OnDisable() {
    // Ends the edit first, so onEndEdit is still raised for a field disabled while focused.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.Get()) t->text = m_text;
    if (Graphic* p = placeholder.Get(); p && p->enabled() != m_text.empty()) p->SetEnabled(m_text.empty());
}

}  // namespace Platform
