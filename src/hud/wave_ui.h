#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Rampart {

class WaveManager;

// The wave count ("3/10") and the current wave's progress bar; hidden until the first wave.
class WaveUI : public Platform::Component {
public:
    Platform::Ref<Platform::Text> display;
    Platform::Ref<Platform::Image> waveFillImage;

    void UpdateDisplay();
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int m_TotalWaves = 0;
    Platform::Ref<Platform::Canvas> m_Canvas;
    Platform::Ref<WaveManager> m_Waves;
};

}  // namespace Rampart
