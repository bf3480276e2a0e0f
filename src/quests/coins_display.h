#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Text;
}

namespace Rampart {

// The player's coins at the top of the open world's screen: the game manager's balance in
// `format` ("{0}" stands for the number), with a short pop of the text's scale when it changes.
class CoinsDisplay : public Platform::Component {
public:
    Platform::Ref<Platform::Text> coinsText;
    std::string format = "{0}";
    float popScale = 1.3f;
    float popSeconds = 0.25f;

    void OnStart() override;
    void OnUpdate() override;

private:
    int m_Shown = -1;
    float m_PopLeft = 0.0f;
    std::string m_Text;
};

}  // namespace Rampart
