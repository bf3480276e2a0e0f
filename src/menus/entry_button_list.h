#pragma once

#include <vector>

#include "menus/entry_stars.h"
#include "persistence/read_only_item_list.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace Rampart {

// Stars the entry before must have earned for an entry to open.
inline constexpr int k_StarsToOpenNext = 2;

// Makes one button per entry of `list` under `layout`, in list order: an open one (a copy of
// `open`, initialised with the entry by `init`) for the first entry and for each entry whose
// predecessor earned enough stars, a lock (a copy of `lock`, not initialised) otherwise.
// Appends each button component to `buttons`.
template <class TButton, class Init>
void BuildEntryButtons(const ReadOnlyItemList& list, const TButton& open, const TButton* lock,
                       Platform::Transform& layout, std::vector<Platform::Ref<Platform::Button>>& buttons,
                       Init&& init) {
    for (int i = 0; i < list.Count(); ++i) {
        const bool isOpen = i == 0 || RecordedStars(list[i - 1].id) >= k_StarsToOpenNext;
        const TButton* original = isOpen ? &open : lock;
        if (!original) continue;
        TButton* copy = Platform::Instantiate(original, &layout);
        if (!copy) continue;
        if (isOpen) init(*copy, list[i]);
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        Platform::Button* button =
            copy->m_Button ? copy->m_Button.Get() : copy->template Get<Platform::Button>();
        buttons.emplace_back(button);
    }
}

// Sets a selectable's left and right links, keeping its mode and its up and down links.
inline void SetUpNavigation(Platform::Selectable* selectable, Platform::Selectable* left,
                            Platform::Selectable* right) {
    if (!selectable) return;
    selectable->navigation.selectOnLeft = left;
    selectable->navigation.selectOnRight = right;
}

}  // namespace Rampart
