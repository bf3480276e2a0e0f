/*
 * Declares the currency display, which keeps its source from start until destruction.
 */
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace Rampart {

class Currency;
class LevelManager;

// The level's money as a bare number.
class CurrencyUI : public Platform::Component {
public:
    Platform::Ref<Platform::Text> display;
    std::string currencySymbol = "$";

    void UpdateDisplay();
    void OnStart() override;
    void OnDestroy() override;

private:
    Platform::Ref<LevelManager> m_Owner;
    // Obtained from m_Owner's level and not owned here; check m_Owner before following it.
    Currency* m_Currency = nullptr;
};

}  // namespace Rampart
