/*
 * Finds the horse, on this object unless one is set, and hands it the stored levels; without one
 * nothing happens.
 */
#include "platform/services/horse/horse_ability_loader.h"

#include "platform/scene/scene_object.h"
#include "platform/services/horse/horse_abilities.h"
#include "platform/services/horse/horse_controller.h"

namespace Platform {

void HorseAbilityLoader::Apply() {
    if (!horse) horse = Get<HorseController>();
    if (HorseController* h = horse.Get()) h->ApplyAbilities(HorseAbilities::FromPrefs(horseIndex));
}

}  // namespace Platform
