#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/errors.h"

namespace Platform {

// A problem in a content file (or a JSON record): where it is and what is wrong.
struct ContentError {
    std::string file;        // the file as opened; empty for text that came from elsewhere
    std::string objectPath;  // path of the scene object in the file, if any
    std::string field;       // "Type.field[2].member", if any
    std::string message;

    // One line: file: object "path", field "field": message
    std::string ToString() const;
};

// "text", in quotes, for messages.
inline std::string Quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '"';
    q += text;
    q += '"';
    return q;
}

// Raised where a caller asked for a record or content and the text was malformed.
class ContentFormatError : public EngineError {
public:
    explicit ContentFormatError(ContentError error)
        : EngineError(error.ToString()), m_error(std::move(error)) {}
    const ContentError& error() const { return m_error; }

private:
    ContentError m_error;
};

}  // namespace Platform
