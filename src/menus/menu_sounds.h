#pragma once

#include "core/singleton.h"
#include "platform/scene/object.h"
#include "sfx/tone_synth.h"

namespace Rampart {

// The interface sounds of a scene, shared by its widgets (a press plays `click` unless the widget
// names a sound of its own).
class MenuSounds : public Singleton<MenuSounds> {
public:
    Platform::Ref<Tonekit::ToneSynth> click;
};

}  // namespace Rampart
