/*
 * Draws a clip at random by weight, summing the weights on the first draw and reusing that total
 * afterwards.
 */
#include "actors/weighted_audio_list.h"

#include "core/ilist_extensions.h"
#include "platform/scene/reflection.h"

namespace Rampart {

Platform::AudioClip* WeightedAudioList::WeightedSelection() {
    if (weightedItems.empty()) return nullptr;
    // A negative total means not summed yet. Weights or items changed after the first draw do not
    // alter the kept total.
    if (m_WeightSum < 0) {
        m_WeightSum = 0;
        for (const WeightedAudioClip& item : weightedItems)
            m_WeightSum += item.weight;
    }
    return IListExtensions::WeightedSelection(weightedItems, m_WeightSum,
                                              [](const WeightedAudioClip& item) { return item.weight; })
        .clip.Get();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::WeightedAudioClip) {
    type.Field("clip", &Self::clip).Field("weight", &Self::weight);
}

PLATFORM_REFLECT(Rampart::WeightedAudioList) {
    type.Field("weightedItems", &Self::weightedItems);
}
