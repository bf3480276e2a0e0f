/*
 * Keeps the chosen index within the options, the caption in step with it, and the open or closed
 * state of the list. Value changes go through Set, except for the reset in ClearOptions.
 */
#include "platform/ui/dropdown.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Platform {

void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(options.size()) - 1;
    // With three options an index of 7 becomes 2; without options the value is 0.
    const int next = last < 0 ? 0 : Math::Clamp(index, 0, last);
    if (next == m_value) return;
    m_value = next;
    // The value and caption are updated before the event, so listeners see the new state.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_value);
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, {}});
    // The index stays, but the first options added to an empty list give it something to show.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const bool has = m_value >= 0 && static_cast<std::size_t>(m_value) < options.size();
    if (Text* t = captionText.Get())
        t->text = has ? options[static_cast<std::size_t>(m_value)].text : std::string();
    if (Image* i = captionImage.Get())
        i->sprite = has ? options[static_cast<std::size_t>(m_value)].image : Ref<Sprite>();
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable()) m_expanded = true;
}

void Dropdown::Hide() {
    m_expanded = false;
}

void Dropdown::Choose(int index) {
    if (!m_expanded) return;
    // Listeners run while the list still counts as expanded; it closes afterwards.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (!event.isPrimary() || !pressAccepted()) return;
    ClearPress();
    OnSubmit();
}

void Dropdown::OnSubmit() {
    if (m_expanded)
        Hide();
    else
        Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    m_expanded = false;
}

}  // namespace Platform
