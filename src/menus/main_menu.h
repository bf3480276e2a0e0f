#pragma once

#include <vector>

#include "menus/main_menu_page.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// A menu that shows one page at a time and remembers the visited pages on a stack (the current
// page on top) for going back.
class MainMenu : public Platform::Component {
public:
    virtual void ChangePage(IMainMenuPage* newPage);
    // Hides the current page and shows the one visited before it. Nothing happens on an empty
    // stack; with only the current page on it, the current page stays.
    virtual void Back();
    // Unwinds the stack until backPage has come off it, then shows backPage.
    virtual void Back(IMainMenuPage* backPage);

    void DeactivateCurrentPage();
    void ActivateCurrentPage(IMainMenuPage* newPage);
    void SafeBack(IMainMenuPage* backPage);

    IMainMenuPage* currentPage() const { return m_CurrentPage.Get(); }
    // The stack from the bottom (the first page shown) to the top (the current page).
    const std::vector<Platform::Ref<IMainMenuPage>>& pageStack() const { return m_PageStack; }

protected:
    Platform::Ref<IMainMenuPage> m_CurrentPage;
    std::vector<Platform::Ref<IMainMenuPage>> m_PageStack;
};

}  // namespace Rampart
