#pragma once

#include <string>
#include <vector>

#include "platform/scene/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class HorseModel;
class RiderModel;
}  // namespace Platform

namespace Rampart {

// How each roster entry looks, by roster index: the horse page and the rider page show these, and
// the play scenes dress the ridden pair in the chosen ones.
struct HorseLook {
    std::string name;
    Platform::Color coatColor{0.55f, 0.35f, 0.19f, 1.0f};
    Platform::Color maneColor{0.23f, 0.14f, 0.08f, 1.0f};
};

struct RiderLook {
    std::string name;
    Platform::Color shirtColor{0.25f, 0.44f, 0.71f, 1.0f};
    Platform::Color trouserColor{0.91f, 0.86f, 0.75f, 1.0f};
    Platform::Color helmetColor{0.18f, 0.23f, 0.35f, 1.0f};
};

class RosterLooks : public Platform::Asset {
public:
    std::vector<HorseLook> horses;
    std::vector<RiderLook> riders;
};

// Dresses the ridden horse and its rider in the looks of the chosen horse ("SelectedPlayer") and
// rider ("SelectedCharacter") when created, rebuilding their models.
class RosterLook : public Platform::Component {
public:
    Platform::Ref<RosterLooks> looks;
    Platform::Ref<Platform::HorseModel> horse;  // none: the one on this object
    Platform::Ref<Platform::RiderModel> rider;  // none: the first one below this object

    void OnCreate() override;
};

}  // namespace Rampart
