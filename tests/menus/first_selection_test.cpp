// A controller player is never stuck on a menu page: every page of the shipped menus that shows a
// button gives the D-pad a first selection on that page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/scripted_input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "support/shipped_scene_fixture.h"

namespace Testing {
namespace {

// The walk starts at the object itself, so a page counts as being under itself. A null object
// gives false.
bool Under(const Platform::SceneObject* o, const Platform::SceneObject* page) {
    for (; o; o = o->parent())
        if (o == page) return true;
    return false;
}

class FirstSelectionTest : public ShippedSceneTest {};

TEST_F(FirstSelectionTest, EveryMainMenuPageWithButtonsGivesTheDPadAFirstButton) {
    world->System<Platform::SceneManager>().LoadScene("MainMenu");
    Frames(10);
    auto& input = Platform::ScriptedInput::Install(*world);
    Platform::SceneObject* menu = world->Find("Menu");
    ASSERT_NE(menu, nullptr);
    std::vector<Platform::Canvas*> pages;
    // Takes only direct children of the menu that carry a canvas; canvases nested deeper are not
    // pages here.
    for (const auto& child : menu->children())
        if (auto* c = child->Get<Platform::Canvas>()) pages.push_back(c);
    // Guards against passing with nothing tested, should the search find too few pages.
    ASSERT_GE(pages.size(), 10u);
    int checked = 0;
    for (Platform::Canvas* page : pages) {
        SCOPED_TRACE(page->sceneObject()->name);
        // Shows exactly one page at a time, so a selection found elsewhere is a real failure.
        for (Platform::Canvas* other : pages)
            other->SetEnabled(other == page);
        Frames(1);
        bool hasButton = false;
        // A button that is hidden or not interactable cannot take the selection, so a page with
        // only such buttons is skipped.
        for (auto* b : page->sceneObject()->GetAllInChildren<Platform::Button>())
            hasButton = hasButton || (b->isShown() && b->IsInteractable());
        if (!hasButton) continue;
        ++checked;
        // Without this, the selection made on the previous page could still be there and hide a
        // page that offers none.
        Platform::EventSystem::Current().SetSelected(nullptr);
        input.Tap(Platform::KeyCode::DownArrow);
        Frames(2);
        const Platform::Selectable* selected = Platform::EventSystem::Current().selected();
        ASSERT_NE(selected, nullptr) << "the D-pad finds a button";
        EXPECT_TRUE(Under(selected->sceneObject(), page->sceneObject()))
            << selected->sceneObject()->name << " is not on the page shown";
    }
    // Counts the pages that really went through the D-pad check, as skipped ones prove nothing.
    EXPECT_GE(checked, 10);
}

}  // namespace
}  // namespace Testing
