/*
 * Switches pages by hiding the current one, showing the next and pushing it on the stack. Both
 * ways back take the target page off the stack first, since activating it pushes it again.
 */
#include "menus/main_menu.h"

#include "platform/scene/reflection.h"

namespace Rampart {

void MainMenu::ChangePage(IMainMenuPage* newPage) {
    DeactivateCurrentPage();
    ActivateCurrentPage(newPage);
}

void MainMenu::DeactivateCurrentPage() {
    if (IMainMenuPage* page = m_CurrentPage.Get()) page->Hide();
}

void MainMenu::ActivateCurrentPage(IMainMenuPage* newPage) {
    m_CurrentPage = newPage;
    if (newPage) newPage->Show();
    m_PageStack.emplace_back(newPage);
}

void MainMenu::SafeBack(IMainMenuPage* backPage) {
    DeactivateCurrentPage();
    ActivateCurrentPage(backPage);
}

void MainMenu::Back() {
    if (m_PageStack.empty()) return;
    // The current page alone on the stack has nothing below it to return to: it stays.
    if (m_PageStack.size() == 1) return;
    DeactivateCurrentPage();
    m_PageStack.pop_back();
    IMainMenuPage* previous = m_PageStack.back().Get();
    // Popped because ActivateCurrentPage pushes it again: from A, B, C the stack ends as A, B.
    m_PageStack.pop_back();
    ActivateCurrentPage(previous);
}

void MainMenu::Back(IMainMenuPage* backPage) {
    // A page that isn't found empties the stack and becomes its only entry.
    while (!m_PageStack.empty()) {
        const bool found = m_PageStack.back().Get() == backPage;
        m_PageStack.pop_back();
        if (found) break;
    }
    DeactivateCurrentPage();
    ActivateCurrentPage(backPage);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MainMenu) {}
