#include "actors/player_home_base.h"

#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::PlayerHomeBase) {
    type.Base<Rampart::DamageableBehaviour>();
}
