/*
 * Exposes the shared press sound, `click`, to reflection under its name.
 */
#include "menus/menu_sounds.h"

#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Rampart::MenuSounds) {
    type.Field("click", &Self::click);
}
