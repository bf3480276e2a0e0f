#pragma once

#include <string>
#include <vector>

#include "platform/scene/asset.h"

namespace Fieldkit {

// An answer the player can give to a line; `next` is the index of the line it leads to, or -1 to
// end the conversation.
struct DialogueChoice {
    std::string text;
    int next = -1;
};

// One line of a conversation. Without choices the conversation moves on to `next` (-1 ends it;
// the default, -2, is the line after this one).
struct DialogueLine {
    std::string speaker;
    std::string text;
    std::vector<DialogueChoice> choices;
    int next = -2;
};

// A conversation as content: its lines in order, starting at the first.
class Dialogue : public Platform::Asset {
public:
    std::vector<DialogueLine> lines;

    // The line an advance from `line` leads to (-1: the end); `choice` picks an answer of a line
    // with choices. A choice or a target outside the lines ends the conversation.
    int NextLine(int line, int choice = -1) const;
    // Logs targets that point outside the lines.
    void OnAfterLoad() override;
};

}  // namespace Fieldkit
