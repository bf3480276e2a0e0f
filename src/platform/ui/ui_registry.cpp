/*
 * Holds the shared widget lists as function-local statics, each built on its first call, so static
 * initialisation order does not matter.
 */
#include "platform/ui/ui_registry.h"

namespace Platform::UiRegistry {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> list;
    return list;
}

std::vector<LayoutGroup*>& LayoutGroups() {
    static std::vector<LayoutGroup*> list;
    return list;
}

std::vector<Selectable*>& Selectables() {
    static std::vector<Selectable*> list;
    return list;
}

}  // namespace Platform::UiRegistry
