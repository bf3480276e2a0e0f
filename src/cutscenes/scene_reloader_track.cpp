/*
 * Requests an asynchronous reload, by build index, of the scene that holds the bound object, for
 * each input whose weight is about 1. Inputs at other weights, such as those still blending, are
 * skipped.
 */
#include "cutscenes/scene_reloader_track.h"

#include "platform/scene/math.h"
#include "platform/scene/scene_manager.h"

namespace Rampart {

void SceneReloaderMixerBehaviour::ProcessFrame(const Platform::FrameData& frame) {
    auto* object = static_cast<Platform::SceneObject*>(frame.boundObject);
    if (!object) return;
    for (const Platform::MixerInput& input : frame.inputs) {
        if (!Platform::Math::Approximately(input.weight, 1.0f)) continue;
        Platform::SceneManager& scenes = Platform::SceneManager::Current();
        scenes.LoadSceneAsync(scenes.SceneOf(object).buildIndex);
    }
}

}  // namespace Rampart
