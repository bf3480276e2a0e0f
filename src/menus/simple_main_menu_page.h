#pragma once

#include "menus/main_menu_page.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace Rampart {

// A page shown by enabling its canvas (or, without one, by switching its object on), showing the
// coin and gem balances of the moment it opens in the labels that are set. A label is a canvas
// text or a world-space text label.
class SimpleMainMenuPage : public Platform::Component, public IMainMenuPage {
public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::Component> currencyText;
    Platform::Ref<Platform::Component> gemsText;

    void Show() override;
    void Hide() override;
    // Whether the page is on screen now.
    bool isShown() const;

protected:
    // The canvas or the object alone, without balances.
    void SetVisible(bool visible);
};

}  // namespace Rampart
