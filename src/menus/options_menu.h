#pragma once

#include "menus/simple_main_menu_page.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"

namespace Rampart {

// The options page: the three volumes (through the game manager: the mixer follows the sliders at
// once, and they are saved when the page closes), the touch-look sensitivity, the post-processing
// switch and the quality level (kept in the preference store at once).
class OptionsMenu : public SimpleMainMenuPage {
public:
    static constexpr float k_DefaultSensitivity = 5.0f;
    static constexpr int k_DefaultQualityShown = 2;

    Platform::Ref<Platform::Slider> masterSlider;
    Platform::Ref<Platform::Slider> sfxSlider;
    Platform::Ref<Platform::Slider> musicSlider;
    Platform::Ref<Platform::Slider> touchSensitivitySlider;
    Platform::Ref<Platform::Dropdown> quailtyDropDown;

    void Show() override;
    void Hide() override;
    void UpdateVolumes();
    void GetSliderVolumes(float& masterVolume, float& sfxVolume, float& musicVolume) const;
    void LookSensitivity(float value);
    void PostProcessingToggle(bool value);
    void QuailtySettings(int value);
};

}  // namespace Rampart
