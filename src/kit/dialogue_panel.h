#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace Platform {
class Button;
class Text;
class SceneObject;
}  // namespace Platform

namespace Fieldkit {

class Dialogue;
class PlayerInput;

// The conversation panel: shows the speaker and the line, and either a continue button or up to
// three answer buttons. While it is open the player's controls are taken away (through
// PlayerInput's ReleaseControl) and given back at the end. "Submit" (the continue button, the
// interact or jump button) advances a line without choices.
class DialoguePanel : public Platform::Component {
public:
    static constexpr int k_MaxChoices = 3;

    Platform::Ref<Platform::SceneObject> panel;  // shown while a conversation runs
    Platform::Ref<Platform::Text> speakerText;
    Platform::Ref<Platform::Text> lineText;
    Platform::Ref<Platform::Button> continueButton;
    std::array<Platform::Ref<Platform::Button>, k_MaxChoices> choiceButtons{};
    std::array<Platform::Ref<Platform::Text>, k_MaxChoices> choiceTexts{};
    std::string advanceButton = "Fire2";

    // Raised when a conversation ends, with the dialogue that ended and the last answer given
    // (-1 when none).
    Platform::Event<const Dialogue*, int> finished;

    static DialoguePanel* instance() { return s_Instance.Get(); }

    void Open(const Dialogue* dialogue);
    void Advance();
    void Choose(int choice);
    void Close();
    bool isOpen() const { return m_Dialogue != nullptr; }
    int currentLine() const { return m_Line; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show();
    void GoTo(int line, int choice);

    static inline Platform::Ref<DialoguePanel> s_Instance;
    const Dialogue* m_Dialogue = nullptr;
    int m_Line = -1;
    int m_LastChoice = -1;
    uint64_t m_OpenedFrame = 0;
};

}  // namespace Fieldkit
