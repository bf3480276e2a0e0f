#pragma once

#include <functional>
#include <memory>
#include <string>

#include "persistence/save_streams.h"

namespace Rampart {

// A save made ready on the main thread: the record's text and a stream opener that needs nothing
// from the game (the device's bytes are captured, the key is derived when it opens), so Write()
// can run on any thread. Write() replaces the file atomically and throws as the saver would.
struct PreparedSave {
    std::string text;
    std::function<std::unique_ptr<SaveTextWriter>()> open;

    void Write() const {
        auto stream = open();
        stream->Write(text);
        stream->Close();
    }
};

}  // namespace Rampart
