/*
 * Works out which line follows another and reports bad targets after loading. Both treat the
 * line's index as its identity, so inserting or reordering lines changes where existing targets
 * lead.
 */
#include "kit/dialogue.h"

#include "platform/scene/log.h"

namespace Fieldkit {

int Dialogue::NextLine(int line, int choice) const {
    const int count = static_cast<int>(lines.size());
    if (line < 0 || line >= count) return -1;
    const DialogueLine& l = lines[static_cast<std::size_t>(line)];
    int next = l.next == -2 ? line + 1 : l.next;
    if (!l.choices.empty()) {
        if (choice < 0 || choice >= static_cast<int>(l.choices.size())) return -1;
        next = l.choices[static_cast<std::size_t>(choice)].next;
    }
    return next >= 0 && next < count ? next : -1;
}

void Dialogue::OnAfterLoad() {
    const int count = static_cast<int>(lines.size());
    auto check = [&](int target, std::size_t line) {
        if (target >= count || target < -2)
            Platform::Log::Error("[DIALOGUE] " + assetId() + ": line " + std::to_string(line) +
                                 " leads to line " + std::to_string(target) +
                                 ", which does not exist; the conversation ends there.");
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The default is skipped because running past the last line is a normal ending. In a
        // choice, -2 has no next-line meaning and simply ends the conversation.
        if (lines[i].next != -2) check(lines[i].next, i);
        for (const DialogueChoice& c : lines[i].choices)
            check(c.next, i);
    }
}

}  // namespace Fieldkit
