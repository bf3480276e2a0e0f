/*
 * Runs one conversation at a time as a current dialogue plus a line index. Button clicks and the
 * advance button end up in GoTo, which either shows the next line or closes the panel. The last
 * answer is carried through later lines without choices, so listeners of finished still learn it
 * at the end.
 */
#include "kit/dialogue_panel.h"

#include "kit/dialogue.h"
#include "kit/player_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/services/touch_input.h"
#include "platform/ui/button.h"
#include "platform/ui/navigation_focus.h"
#include "platform/ui/text.h"

namespace Fieldkit {

void DialoguePanel::OnCreate() {
    s_Instance = this;
}

void DialoguePanel::OnDestroy() {
    // Clears the shared instance only if it is still this panel, so destroying an old panel does
    // not unregister a newer one.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void DialoguePanel::OnStart() {
    if (auto* b = continueButton.Get()) b->onClick.AddListener([this] { Advance(); }, this);
    for (int i = 0; i < k_MaxChoices; ++i)
        if (auto* b = choiceButtons[static_cast<std::size_t>(i)].Get())
            b->onClick.AddListener([this, i] { Choose(i); }, this);
    // A conversation may have been opened before this runs; its panel must then stay visible.
    if (!isOpen())
        if (auto* p = panel.Get()) p->SetActive(false);
}

void DialoguePanel::OnUpdate() {
    // The press that opened the conversation does not also skip its first line.
    if (!isOpen() || Platform::Time::frameCount() == m_OpenedFrame) return;
    const DialogueLine& line = m_Dialogue->lines[static_cast<std::size_t>(m_Line)];
    if (line.choices.empty() && Platform::TouchInput::GetButtonDown(advanceButton)) Advance();
}

void DialoguePanel::Open(const Dialogue* dialogue) {
    if (!dialogue || dialogue->lines.empty()) return;
    // Only the pointer is kept, so the dialogue must stay alive until the conversation closes.
    m_Dialogue = dialogue;
    m_LastChoice = -1;
    m_OpenedFrame = Platform::Time::frameCount();
    if (auto* input = PlayerInput::Instance()) input->ReleaseControl();
    if (auto* p = panel.Get()) p->SetActive(true);
    GoTo(0, -1);
}

void DialoguePanel::Advance() {
    if (!isOpen() || !m_Dialogue->lines[static_cast<std::size_t>(m_Line)].choices.empty()) return;
    // Passes the earlier answer on. If answer 1 leads to a plain line that ends the conversation,
    // finished is raised with 1, not -1.
    GoTo(m_Dialogue->NextLine(m_Line), m_LastChoice);
}

void DialoguePanel::Choose(int choice) {
    if (!isOpen()) return;
    const DialogueLine& line = m_Dialogue->lines[static_cast<std::size_t>(m_Line)];
    if (choice < 0 || choice >= static_cast<int>(line.choices.size())) return;
    // The index is checked above because buttons exist for every slot, while a line may have fewer
    // choices.
    GoTo(m_Dialogue->NextLine(m_Line, choice), choice);
}

void DialoguePanel::GoTo(int line, int choice) {
    // Stored before the possible Close, which reports it to the listeners.
    m_LastChoice = choice;
    if (line < 0) {
        Close();
        return;
    }
    m_Line = line;
    Show();
}

void DialoguePanel::Close() {
    if (!isOpen()) return;
    // The dialogue is remembered before the state is cleared, since finished is raised last.
    // Listeners then find the panel closed and controls returned, and can open another
    // conversation from the callback.
    const Dialogue* ended = m_Dialogue;
    m_Dialogue = nullptr;
    m_Line = -1;
    if (auto* p = panel.Get()) p->SetActive(false);
    if (auto* input = PlayerInput::Instance()) input->GainControl();
    finished.Raise(ended, m_LastChoice);
}

void DialoguePanel::Show() {
    const DialogueLine& line = m_Dialogue->lines[static_cast<std::size_t>(m_Line)];
    if (auto* t = speakerText.Get()) t->text = line.speaker;
    if (auto* t = lineText.Get()) t->text = line.text;
    // A line with choices hides the continue button, so it can only be left through an answer.
    if (auto* b = continueButton.Get()) b->sceneObject()->SetActive(line.choices.empty());
    for (std::size_t i = 0; i < k_MaxChoices; ++i) {
        const bool shown = i < line.choices.size();
        if (auto* b = choiceButtons[i].Get()) b->sceneObject()->SetActive(shown);
        if (auto* t = choiceTexts[i].Get(); t && shown) t->text = line.choices[i].text;
    }
    // A controller player answers with the D-pad and A.
    if (auto* first = choiceButtons[0].Get(); first && !line.choices.empty())
        Platform::NavigationFocus::Offer(*first);
}

}  // namespace Fieldkit
