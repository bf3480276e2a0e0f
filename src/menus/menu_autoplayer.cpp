/*
 * Drives the menu with scripted clicks, at most one step of a small state machine per frame.
 * BeforeFrame looks the widgets up by path, waits until their page is shown and its transition is
 * over, and then clicks the centre of the target. It ends in Loading once a level is clicked, with
 * the choice kept as the result, or in Done if that takes too long. The constant at the end
 * registers it for the menu scenes.
 */
#include "menus/menu_autoplayer.h"

#include <memory>

#include "menus/level_select_button.h"
#include "menus/level_select_screen.h"
#include "menus/page_transition.h"
#include "menus/simple_main_menu_page.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace Rampart {

Platform::Vector2 ScreenCentreOf(const Platform::SceneObject& widget) {
    const Platform::RectTransform* rect = widget.Get<Platform::RectTransform>();
    // A widget without a rectangle yields (0, 0).
    if (!rect) return {0.0f, 0.0f};
    const Platform::Rect r = rect->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

namespace {
// Frames a page is left to come in before the player reaches for it.
constexpr int k_SettleFrames = 24;

bool PageSettled(const Platform::SceneObject* page) {
    if (!page) return false;
    const auto* shown = page->Get<SimpleMainMenuPage>();
    const auto* transition = page->Get<PageTransition>();
    // A page without a transition counts as settled as soon as it is shown.
    return shown && shown->isShown() && (!transition || transition->progress() >= 1.0f);
}
}  // namespace

bool MenuAutoplayer::ClickWhenSettled(Platform::World&, Platform::ScriptedInput& input,
                                      Platform::SceneObject* target) {
    if (!target) return false;
    // Counts the calls that have a target: 23 return false and the 24th clicks. The reset gives
    // the next step its own full wait.
    if (++m_Settled < k_SettleFrames) return false;
    m_Settled = 0;
    input.Click(ScreenCentreOf(*target));
    return true;
}

void MenuAutoplayer::BeforeFrame(Platform::World& world, Platform::ScriptedInput& input) {
    ++m_Frames;
    switch (m_Step) {
        case Step::WaitForTitle:
            // A scene that opens straight on the level map skips the title step.
            if (PageSettled(world.Find("Menu/Title")))
                m_Step = Step::OpenMap;
            else if (world.Find("Menu/Level Map") && PageSettled(world.Find("Menu/Level Map")))
                m_Step = Step::PickLevel;
            break;
        case Step::OpenMap:
            if (ClickWhenSettled(world, input, world.Find("Menu/Title/Panel/Play"))) m_Step = Step::PickLevel;
            break;
        case Step::PickLevel: {
            Platform::SceneObject* map = world.Find("Menu/Level Map");
            if (!PageSettled(map)) break;
            // The last button that carries a level is the furthest one open.
            Platform::SceneObject* pick = nullptr;
            std::string scene;
            for (LevelSelectButton* b : map->GetAllInChildren<LevelSelectButton>())
                if (b->item()) {
                    pick = b->sceneObject();
                    scene = b->item()->sceneName;
                }
            if (pick && ClickWhenSettled(world, input, pick)) {
                m_Result = "menu: chose " + scene + " on the level map";
                m_Step = Step::Loading;
            }
            break;
        }
        case Step::Loading:
        case Step::Done:
            break;
    }
    // Gives up after 3600 frames, a minute at 60 frames a second, unless a level has already been
    // clicked.
    if (m_Frames > 60 * 60 && m_Step != Step::Loading) {
        m_Result = "menu: gave up before reaching a level";
        m_Step = Step::Done;
    }
}

namespace {
[[maybe_unused]] const bool k_Registered = [] {
    Platform::AutoplayRegistry::Register(
        "menu", [](Platform::World&, std::string_view scene) -> std::unique_ptr<Platform::IAutoplayer> {
            // Other scenes get null, so this player takes on just these two.
            if (scene == "MainMenu" || scene == "LevelSelect") return std::make_unique<MenuAutoplayer>();
            return nullptr;
        });
    return true;
}();
}  // namespace

}  // namespace Rampart
