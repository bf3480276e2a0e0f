#pragma once

#include "menus/main_menu_page.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace Rampart {

// The shop page: shown like a simple page, with the coin balance of the moment it opens.
class ShowShopMenu : public Platform::Component, public IMainMenuPage {
public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::Text> currencyText;

    void Show() override;
    void Hide() override;
};

}  // namespace Rampart
