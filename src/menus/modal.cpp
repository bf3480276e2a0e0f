/*
 * Switches a dialogue's object and its canvas group's interactable flag together. Show and
 * CloseModal go through the two virtual interactivity methods, so a subclass that overrides those
 * changes both paths.
 */
#include "menus/modal.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void Modal::LazyLoad() {
    if (!canvasGroup) canvasGroup = Get<Platform::CanvasGroup>();
}

void Modal::Show() {
    // Must come before EnableInteractivity, which does nothing while canvasGroup is empty.
    LazyLoad();
    sceneObject()->SetActive(true);
    EnableInteractivity();
}

void Modal::CloseModal() {
    sceneObject()->SetActive(false);
    DisableInteractivity();
}

void Modal::EnableInteractivity() {
    if (Platform::CanvasGroup* group = canvasGroup.Get()) group->interactable = true;
}

void Modal::DisableInteractivity() {
    if (Platform::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Modal) {
    type.Field("canvasGroup", &Self::canvasGroup)
        .Method("CloseModal", &Self::CloseModal)
        .Method("Show", &Self::Show)
        .Method("EnableInteractivity", &Self::EnableInteractivity)
        .Method("DisableInteractivity", &Self::DisableInteractivity);
}
