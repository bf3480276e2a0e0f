#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Platform {
class Text;
}

namespace Rampart {

// The player's coins at the top of the open world's screen: the game manager's balance in
// `format` ("{0}" stands for the number). A TextPop on the same text gives it its pop.
class CoinsDisplay : public Platform::Component {
public:
    Platform::Ref<Platform::Text> coinsText;
    std::string format = "{0}";

    void OnUpdate() override;

private:
    int m_Shown = -1;
};

}  // namespace Rampart
