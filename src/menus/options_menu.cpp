/*
 * Carries settings between the page's controls and their stores. Volumes go through the game
 * manager: Show reads them into the sliders, UpdateVolumes passes on slider changes without
 * saving, and Hide passes them on once more with saving on. Sensitivity, post-processing and
 * quality bypass the manager and are written to the preferences by their own handlers.
 */
#include "menus/options_menu.h"

#include "persistence/game_manager.h"
#include "persistence/global_defines.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/reflection.h"
#include "platform/storage/prefs.h"

namespace Rampart {

namespace {
// A missing slider reads as 1, so Hide saves 1 for a volume that has no slider.
float SliderValue(const Platform::Ref<Platform::Slider>& slider) {
    const Platform::Slider* s = slider.Get();
    return s ? s->value() : 1.0f;
}
void ShowValue(const Platform::Ref<Platform::Slider>& slider, float value) {
    // Setting the value silently keeps a refresh from the stores from triggering the slider's
    // change handlers and writing the same values back.
    if (Platform::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}
}  // namespace

void OptionsMenu::Show() {
    // Without a game manager the controls keep their present values, sensitivity and quality
    // included, but the page still opens.
    if (GameManager* manager = GameManager::instance()) {
        float master = 1.0f, sfx = 1.0f, music = 1.0f;
        manager->GetVolumes(master, sfx, music);
        ShowValue(masterSlider, master);
        ShowValue(sfxSlider, sfx);
        ShowValue(musicSlider, music);
        if (Platform::Dropdown* list = quailtyDropDown.Get())
            list->SetValueWithoutNotify(
                Platform::Prefs::GetInt(GlobalDefines::KEY_QUAILITY, k_DefaultQualityShown));
        Platform::QualitySettings::SetQualityLevel(Platform::Prefs::GetInt(GlobalDefines::KEY_QUAILITY, 0),
                                                   true);
        ShowValue(touchSensitivitySlider,
                  Platform::Prefs::GetFloat(GlobalDefines::KEY_SENSITIVITY, k_DefaultSensitivity));
    }
    SimpleMainMenuPage::Show();
}

void OptionsMenu::GetSliderVolumes(float& masterVolume, float& sfxVolume, float& musicVolume) const {
    masterVolume = SliderValue(masterSlider);
    sfxVolume = SliderValue(sfxSlider);
    musicVolume = SliderValue(musicSlider);
}

void OptionsMenu::UpdateVolumes() {
    float master, sfx, music;
    GetSliderVolumes(master, sfx, music);
    // The false leaves saving to Hide, so a drag moves the mixer without a save at each change.
    if (GameManager* manager = GameManager::instance()) manager->SetVolumes(master, sfx, music, false);
}

void OptionsMenu::Hide() {
    float master, sfx, music;
    GetSliderVolumes(master, sfx, music);
    if (GameManager* manager = GameManager::instance()) manager->SetVolumes(master, sfx, music, true);
    SimpleMainMenuPage::Hide();
}

void OptionsMenu::LookSensitivity(float value) {
    Platform::Prefs::SetFloat(GlobalDefines::KEY_SENSITIVITY, value);
}

void OptionsMenu::PostProcessingToggle(bool value) {
    // Only stored here: the rendering isn't touched by this handler.
    Platform::Prefs::SetInt(GlobalDefines::KEY_POSTPROCESSING, value ? 1 : 0);
}

void OptionsMenu::QuailtySettings(int value) {
    // Applied at once as well as stored, so that the choice takes effect without reopening the
    // page.
    Platform::QualitySettings::SetQualityLevel(value, true);
    Platform::Prefs::SetInt(GlobalDefines::KEY_QUAILITY, value);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::OptionsMenu) {
    type.Base<Rampart::SimpleMainMenuPage>()
        .Field("masterSlider", &Self::masterSlider)
        .Field("sfxSlider", &Self::sfxSlider)
        .Field("musicSlider", &Self::musicSlider)
        .Field("touchSensitivitySlider", &Self::touchSensitivitySlider)
        .Field("quailtyDropDown", &Self::quailtyDropDown)
        .Method("UpdateVolumes", &Self::UpdateVolumes)
        .Method("LookSensitivity", &Self::LookSensitivity)
        .Method("PostProcessingToggle", &Self::PostProcessingToggle)
        .Method("QuailtySettings", &Self::QuailtySettings);
}
