/*
 * Sets up a nine-slice block in one pass: it looks up the parts by child name, finds or creates
 * the container, then measures the centre part with GetLocalBounds.
 */
#include "worldbuilding/mega_smart_object.h"

#include "platform/scene/errors.h"
#include "platform/scene/scene_object.h"
#include "worldbuilding/local_bounds.h"

namespace Rampart {

void MegaSmartObject::Reset() {
    Platform::Transform& self = *transform();
    // Searches direct children only; the first with the name wins.
    auto child = [&self](const char* name) -> Platform::Transform* {
        for (int i = 0; i < self.childCount(); ++i)
            if (self.GetChild(i)->sceneObject()->name == name) return self.GetChild(i);
        return nullptr;
    };

    // Starting blank drops references left from an earlier run, alternate centres included.
    parts = SmartParts{};
    parts.topLeft = child("TL");
    parts.top = child("T");
    parts.topRight = child("TR");
    parts.left = child("L");
    parts.center = child("C");
    parts.right = child("R");
    parts.bottomLeft = child("BL");
    parts.bottom = child("B");
    parts.bottomRight = child("BR");
    if (parts.center) parts.alternateCenters = {parts.center};

    Platform::Transform* container = child(k_GeneratedName);
    // An existing container is reused as it stands, so repeated set-ups do not pile up containers.
    if (!container) {
        Platform::SceneObject* made = Platform::SceneObject::Create(k_GeneratedName, &self);
        container = made->transform();
        container->SetLocalPosition(Platform::Vector3(0.0f));
        container->SetRotation(Platform::Math::Identity());
    }
    generated = container;

    Platform::Transform* centre = parts.center.Get();
    if (!centre)
        throw Platform::MissingReferenceError("MegaSmartObject \"" + sceneObject()->name +
                                              "\" has no centre part \"C\" to measure");
    Platform::Bounds b = GetLocalBounds(*centre);
    // Shifts the box from the part's position to this object's: a part at (2, 0, 0) with box
    // centre (0, 1, 0) gives (2, 1, 0).
    b.center += centre->localPosition();
    bounds = b;
    originBounds = b;
}

}  // namespace Rampart
