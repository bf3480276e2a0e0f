/*
 * Finds the label's concrete kind by dynamic cast, which gives null for a null pointer, so no
 * separate check is needed.
 */
#include "menus/display_text.h"

#include "platform/ui/text.h"
#include "platform/ui/text_label.h"

namespace Rampart {

void SetDisplayText(Platform::Component* label, std::string_view text) {
    if (auto* t = dynamic_cast<Platform::Text*>(label))
        t->text.assign(text);
    else if (auto* l = dynamic_cast<Platform::TextLabel*>(label))
        l->text.assign(text);
}

}  // namespace Rampart
