// Placement tiles show whether their cell is taken; grids and single slots lay them out and keep
// them in step with occupation.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"
#include "towers/placement_tile.h"
#include "towers/single_tower_placement_area.h"
#include "towers/tower_placement_grid.h"

namespace Rampart {
namespace {

using Platform::Material;
using Platform::SceneObject;
using Platform::Vector3;

// Holds the materials and the tile template that the tests' objects point to. They are fixture
// members and so outlive the world, which TearDown destroys first.
class PlacementTilesTest : public Testing::WorldTest {
protected:
    // A tile template whose renderer starts without a material.
    PlacementTile* TileTemplate() {
        tileTemplate = SceneObject::CreateInert("tile");
        auto* tile = tileTemplate->Add<PlacementTile>();
        // Refers to the template's own renderer. A copy must refer to its own instead, or a change
        // of state would recolour the template; the grid test checks this.
        tile->tileRenderer = tileTemplate->Add<Platform::MeshRenderer>();
        tile->emptyMaterial = &empty;
        tile->filledMaterial = &filled;
        return tile;
    }
    // Reads the material through the tile's reference, so it needs a tile whose renderer is set.
    static Material* Shown(const PlacementTile* tile) { return tile->tileRenderer->sharedMaterial(); }

    Material empty{"empty"};
    Material filled{"filled"};
    Material other{"other"};
    // Declared after the materials, so it is destroyed before the ones it points to.
    std::unique_ptr<SceneObject> tileTemplate;
};

TEST_F(PlacementTilesTest, ATileShowsTheMaterialOfItsStateAndKeepsWhatItHasWhenOneIsMissing) {
    struct Case {
        const char* name;
        bool renderer, emptyMaterial, filledMaterial;
        PlacementTileState state;
        Material* shown;  // what the renderer holds afterwards; it starts with `other`
    };
    // The last three rows each leave out the one part that their state needs, and the renderer
    // must then keep the material it had.
    const Case cases[] = {
        {"empty", true, true, true, PlacementTileState::Empty, &empty},
        {"filled", true, true, true, PlacementTileState::Filled, &filled},
        {"no filled material", true, true, false, PlacementTileState::Filled, &other},
        {"no empty material", true, false, true, PlacementTileState::Empty, &other},
        {"no renderer", false, true, true, PlacementTileState::Filled, &other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Make("tile");
        auto* renderer = o->Add<Platform::MeshRenderer>();
        renderer->SetSharedMaterial(&other);
        auto* tile = o->Add<PlacementTile>();
        // The renderer sits on the same object even when it is not assigned, so the last row also
        // shows that the tile does not look for one itself.
        if (c.renderer) tile->tileRenderer = renderer;
        if (c.emptyMaterial) tile->emptyMaterial = &empty;
        if (c.filledMaterial) tile->filledMaterial = &filled;
        tile->SetState(c.state);
        EXPECT_EQ(renderer->sharedMaterial(), c.shown);
    }
}

TEST_F(PlacementTilesTest, AGridLaysOneTilePerCellOnItsCopiesAndShowsWhatIsOccupied) {
    PlacementTile* prefab = TileTemplate();
    TowerPlacementGrid* grid = nullptr;
    {
        // The settings follow Add, so they belong inside the scope: the tiles are checked right
        // after it closes, with no frame run in between.
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = Make("grid");
        // With an offset and a quarter turn, a tile laid out in local instead of world space would
        // miss its expected point.
        o->transform()->SetPosition({10, 0, 20});
        o->transform()->SetRotation(Platform::Math::Euler(0, 90, 0));
        grid = o->Add<TowerPlacementGrid>();
        grid->dimensions = {3, 2};
        grid->gridSize = 2.0f;
        grid->placementTilePrefabMobile = prefab;
    }
    ASSERT_EQ(grid->transform()->childCount(), 1);
    SceneObject* container = grid->transform()->GetChild(0)->sceneObject();
    EXPECT_EQ(container->name, "Container");
    // One tile for each of the 3 x 2 cells.
    EXPECT_EQ(container->transform()->childCount(), 6);

    // Filled row by row, so cell (x, y) is at index y * 3 + x.
    std::vector<PlacementTile*> tiles;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            PlacementTile* tile = grid->TileAt({x, y});
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->transform()->parent(), container->transform());
            // A tile sits at the point given for a one-cell item, raised by 0.01.
            const Vector3 expected = grid->GridToWorld({x, y}, {1, 1}) + Vector3(0, 0.01f, 0);
            EXPECT_LT(Platform::Math::Distance(tile->transform()->position(), expected), 1e-4f)
                << x << "," << y;
            EXPECT_EQ(tile->tileRenderer.Get(), tile->Get<Platform::MeshRenderer>()) << "its own renderer";
            EXPECT_EQ(Shown(tile), &empty);
            tiles.push_back(tile);
        }
    }

    // Occupying 2 x 2 cells from (1, 0) fills indices 1, 2, 4 and 5. Clearing (2, 1) then empties
    // index 5 alone, so part of an occupied area can be freed.
    grid->Occupy({1, 0}, {2, 2});
    grid->Clear({2, 1}, {1, 1});
    const std::vector<Material*> expected{&empty, &filled, &filled, &empty, &filled, &empty};
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(Shown(tiles[i]), expected[i]) << "tile " << i;
    // The template started without a material, so null shows that neither the layout nor the
    // changes of state reached it.
    EXPECT_EQ(prefab->tileRenderer->sharedMaterial(), nullptr) << "the template is untouched";

    // Without a phone tile nothing is laid out.
    TowerPlacementGrid* desktop = nullptr;
    {
        Platform::World::ConstructionScope scope(*world);
        desktop = Make("desktop grid")->Add<TowerPlacementGrid>();
        desktop->dimensions = {2, 2};
        desktop->gridSize = 1.0f;
        desktop->placementTilePrefab = prefab;
    }
    EXPECT_EQ(desktop->transform()->childCount(), 0);
    // Without tiles the answer is null even for a cell inside the grid.
    EXPECT_EQ(desktop->TileAt({0, 0}), nullptr);
}

TEST_F(PlacementTilesTest, ASingleSlotShowsItsTileFilledWhileATowerStandsOnIt) {
    PlacementTile* prefab = TileTemplate();
    SingleTowerPlacementArea* slot = nullptr;
    {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = Make("slot");
        o->transform()->SetPosition({3, 1, 4});
        slot = o->Add<SingleTowerPlacementArea>();
        slot->placementTilePrefabMobile = prefab;
    }
    auto* tile = slot->GetInChildren<PlacementTile>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform()->parent(), slot->transform());
    // Measured from the slot, so the slot's own position does not enter into it.
    EXPECT_EQ(tile->transform()->localPosition(), Vector3(0, 0.05f, 0));
    // The size is larger than one cell, yet the slot has a single tile to fill.
    slot->Occupy({}, {2, 2});
    EXPECT_EQ(Shown(tile), &filled);
    slot->Clear({}, {2, 2});
    EXPECT_EQ(Shown(tile), &empty);
}

}  // namespace
}  // namespace Rampart
