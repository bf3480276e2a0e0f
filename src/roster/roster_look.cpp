/*
 * Copies colours from a shared table into the horse and rider models once, on creation, and then
 * rebuilds each model. The two halves are independent, so a missing model or an empty list skips
 * only its own half.
 */
#include "roster/roster_look.h"

#include <climits>

#include "platform/scene/scene_object.h"
#include "platform/services/horse/horse_model.h"
#include "platform/services/horse/rider_model.h"
#include "roster/roster_keys.h"

namespace Rampart {

void RosterLook::OnCreate() {
    const RosterLooks* table = looks.Get();
    if (!table) return;
    Platform::HorseModel* h = horse.Get() ? horse.Get() : sceneObject()->Get<Platform::HorseModel>();
    Platform::RiderModel* r =
        rider.Get() ? rider.Get() : sceneObject()->GetInChildren<Platform::RiderModel>();
    if (h && !table->horses.empty()) {
        // The upper bound is the last index of the list, so a saved 12 with 12 horses falls back
        // to entry 0. The empty check above keeps the bound from becoming -1.
        const int i =
            RosterKeys::ReadInt(RosterKeys::SelectedPlayer, 0, 0, static_cast<int>(table->horses.size()) - 1);
        const HorseLook& look = table->horses[static_cast<std::size_t>(i)];
        h->coatColor = look.coatColor;
        h->maneColor = look.maneColor;
        h->Build();
    }
    if (r && !table->riders.empty()) {
        const int i = RosterKeys::ReadInt(RosterKeys::SelectedCharacter, 0, 0,
                                          static_cast<int>(table->riders.size()) - 1);
        const RiderLook& look = table->riders[static_cast<std::size_t>(i)];
        r->shirtColor = look.shirtColor;
        r->trouserColor = look.trouserColor;
        r->helmetColor = look.helmetColor;
        r->Build();
    }
}

}  // namespace Rampart
