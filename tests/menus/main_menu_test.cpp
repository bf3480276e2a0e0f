#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/main_menu.h"
#include "menus/menu_scene_fixture.h"  // IWYU pragma: keep
#include "menus/rampart_main_menu.h"
#include "menus/show_shop_menu.h"
#include "menus/simple_main_menu_page.h"
#include "platform/scene/log.h"
#include "platform/storage/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

using namespace Rampart;

// A page that notes what was asked of it.
class NotingPage : public Platform::Component, public IMainMenuPage {
public:
    // The object's name goes into the entry, so calls from different pages can be told apart in
    // the shared list.
    void Show() override { calls->push_back("show " + name()); }
    void Hide() override { calls->push_back("hide " + name()); }
    // Points to the fixture's list and has to be set before the page is first shown or hidden,
    // since both calls write through it without a check.
    std::vector<std::string>* calls = nullptr;
};

class PageStackTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        menu = Make("Menu")->Add<MainMenu>();
        // The order fixes the numbers the tests use: 0 is title, 1 map, 2 shop and 3 options.
        for (const char* n : {"title", "map", "shop", "options"}) {
            NotingPage* p = Make(n)->Add<NotingPage>();
            p->calls = &calls;
            pages.push_back(p);
        }
    }
    // Lists the pages from the root at the bottom to the current one at the end.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& p : menu->pageStack())
            names.push_back(dynamic_cast<NotingPage*>(p.Get())->name());
        return names;
    }
    // Hands the page out as the interface that ChangePage and Back take, and that currentPage is
    // compared with.
    IMainMenuPage* P(int i) { return pages[static_cast<std::size_t>(i)]; }

    MainMenu* menu = nullptr;
    std::vector<NotingPage*> pages;
    std::vector<std::string> calls;
};

TEST_F(PageStackTest, ChangingPagesHidesTheOldOneAndStacksTheNew) {
    menu->ChangePage(P(0));
    menu->ChangePage(P(1));
    menu->ChangePage(P(2));
    // The old page is hidden before the new one is shown, so two pages are never up together. The
    // first change has no old page and hides nothing.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"show title", "hide title", "show map", "hide map", "show shop"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"title", "map", "shop"}));
    EXPECT_EQ(menu->currentPage(), P(2));
}

TEST_F(PageStackTest, BackReturnsToThePreviousPage) {
    menu->ChangePage(P(0));
    menu->ChangePage(P(2));
    // Drops the calls made while the stack was built, leaving only those that Back makes.
    calls.clear();
    menu->Back();
    EXPECT_EQ(calls, (std::vector<std::string>{"hide shop", "show title"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"title"}));
    calls.clear();
    menu->Back();
    EXPECT_TRUE(calls.empty()) << "the root page has nothing below it and stays";
    EXPECT_EQ(Stack(), (std::vector<std::string>{"title"}));
}

TEST_F(PageStackTest, BackOnAnEmptyStackDoesNothing) {
    menu->Back();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(menu->currentPage(), nullptr);
}

TEST_F(PageStackTest, BackToAPageUnwindsToItFromDeepDown) {
    for (int i = 0; i < 4; ++i)
        menu->ChangePage(P(i));
    calls.clear();
    menu->Back(P(0));
    // Map and shop leave the stack without a call: each was hidden when the next page covered it,
    // so only the top page still needs hiding.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide options", "show title"}));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"title"}));
}

TEST_F(PageStackTest, BackToAPageNotOnTheStackLeavesItAlone) {
    menu->ChangePage(P(1));
    menu->ChangePage(P(2));
    menu->Back(P(0));
    // Title was never shown before. As it is not found on the stack, map and shop are both removed
    // and title becomes the new root.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"title"}));
    EXPECT_EQ(menu->currentPage(), P(0));
}

class SimplePageTest : public Testing::WorldTest {};

TEST_F(SimplePageTest, APageWithACanvasHidesTheCanvasAndKeepsItsObject) {
    Platform::SceneObject* o = Make("page");
    auto* page = o->Add<SimpleMainMenuPage>();
    // With a canvas assigned, hiding switches off only the canvas, and the object with its other
    // components stays active. The second half of the test leaves the field unset.
    page->canvas = o->Add<Platform::Canvas>();
    page->Hide();
    EXPECT_FALSE(page->canvas->enabled());
    EXPECT_TRUE(o->activeSelf());
    page->Show();
    EXPECT_TRUE(page->canvas->enabled());

    Platform::SceneObject* bare = Make("bare");
    auto* plain = bare->Add<SimpleMainMenuPage>();
    plain->Hide();
    EXPECT_FALSE(bare->activeSelf()) << "without a canvas the object goes";
    plain->Show();
    EXPECT_TRUE(bare->activeSelf());
}

// The shipped main menu, played through its buttons and the back key.
class MainMenuSceneTest : public Testing::MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        Load("MainMenu");
        Run(0.5f);
        menu = world->FindFirst<RampartMainMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(manager(), nullptr);
    }
    // Gives a readable word when there is no page, so a failed comparison prints it instead of
    // crashing.
    std::string Current() const {
        auto* c = dynamic_cast<Platform::Component*>(menu->currentPage());
        return c ? c->name() : std::string("(none)");
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const auto& p : menu->pageStack())
            names.push_back(dynamic_cast<Platform::Component*>(p.Get())->name());
        return names;
    }
    // Counts the visits recorded so far for one screen. Events of another name or without the
    // field are passed over, but a field holding something other than a string would make std::get
    // throw.
    int ScreenVisits(const std::string& screen) {
        int n = 0;
        for (const auto& e : events())
            if (e.name == "screen_visit")
                if (const auto* v = e.Find("screen_name"); v && std::get<std::string>(*v) == screen) ++n;
        return n;
    }
    RampartMainMenu* menu = nullptr;
};

TEST_F(MainMenuSceneTest, OpensOnTheTitleAndReportsIt) {
    EXPECT_EQ(Current(), "Title");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Title"}));
    EXPECT_EQ(ScreenVisits("title"), 1);
    EXPECT_TRUE(Get<Platform::Canvas>("Menu/Title")->enabled());
    EXPECT_FALSE(Get<Platform::Canvas>("Menu/Shop")->enabled());
}

TEST_F(MainMenuSceneTest, TheBackKeyLeavesThePageAsItsBackButtonDoes) {
    Click("Menu/Title/Panel/Shop");
    EXPECT_EQ(Current(), "Shop");
    // The same trip is made twice, once back by key and once by button, and must end on the same
    // stack both times. The key must not count as a request to quit while a page lies above the
    // title.
    TapKey(Platform::KeyCode::Escape);
    EXPECT_EQ(Current(), "Title");
    EXPECT_FALSE(Get<Platform::Canvas>("Menu/Shop")->enabled());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Title"}));
    Click("Menu/Title/Panel/Shop");
    Click("Menu/Shop/Panel/Back");
    EXPECT_EQ(Current(), "Title");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Title"}));
    EXPECT_FALSE(Platform::Application::quitRequested());
}

TEST_F(MainMenuSceneTest, TheTitleUnwindsTheStackFromDeepDown) {
    Click("Menu/Title/Panel/Horses");
    // The horse cannot be paid for, so a third page opens on top: Title, Horse Selection, Not
    // Enough Coins.
    Click("Menu/Horse Selection/Panel/Strength");
    EXPECT_EQ(Current(), "Not Enough Coins");
    EXPECT_EQ(Stack().size(), 3u);
    menu->ShowTitleScreen();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Title"}));
}

TEST_F(MainMenuSceneTest, TheBackKeyOnTheTitleQuitsWithoutAnEvent) {
    // Comparing the number of events before and after catches an event of any name, not just a
    // screen visit.
    const std::size_t before = events().size();
    TapKey(Platform::KeyCode::Escape);
    EXPECT_TRUE(Platform::Application::quitRequested());
    EXPECT_EQ(events().size(), before);
}

TEST_F(MainMenuSceneTest, QuitReportsLeavingBeforeItQuits) {
    Click("Menu/Title/Panel/Quit");
    EXPECT_TRUE(Platform::Application::quitRequested());
    // Leaving through the button is recorded as a visit to the screen "none", which the back key
    // does not do.
    EXPECT_EQ(ScreenVisits("none"), 1);
    EXPECT_TRUE(Platform::Log::Contains("Quit"));
}

TEST_F(MainMenuSceneTest, PagesShowTheBalanceOfTheMomentAndEventsTheBalanceAtStart) {
    // Added after the menu has started, so the two balances differ: the shop page shows 500 and
    // later 500 - 120 = 380, while the event still carries the 0 read at the start.
    manager()->AddCurrency(500);
    Click("Menu/Title/Panel/Shop");
    EXPECT_EQ(Get<Platform::Text>("Menu/Shop/Panel/Coins")->text, "500");
    manager()->SubCurrency(120);  // an unlock on a roster page
    TapKey(Platform::KeyCode::Escape);
    Click("Menu/Title/Panel/Shop");
    EXPECT_EQ(Get<Platform::Text>("Menu/Shop/Panel/Coins")->text, "380");
    const auto& last = events().back();
    EXPECT_EQ(last.name, "store_opened");
    ASSERT_NE(last.Find("currency"), nullptr);
    EXPECT_EQ(std::get<int>(*last.Find("currency")), 0) << "the balance read when the menu started";
}

}  // namespace
