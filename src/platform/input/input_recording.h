#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_source.h"

namespace Platform {

// What a recording says about the run it came from. `startFiles` are the files a run begins
// from (saved progress, settings) by name, so that a replay starts where the recording did;
// `deviceCheck` tells whether the replaying device is the recording one without naming it.
struct InputRecordingHeader {
    std::string build;
    uint32_t seed = 0;
    std::string scene;
    float frameTime = 0.0f;
    std::string deviceCheck;
    std::map<std::string, std::string> startFiles;
};

// Wraps the world's input source and keeps every frame it samples, to be written as a recording
// when the run ends. Without an inner source the frames are empty (nothing held).
class InputRecorder final : public IInputSource {
public:
    InputRecorder(InputRecordingHeader header, std::unique_ptr<IInputSource> inner);

    void Sample(InputFrame& frame) override;
    std::size_t frameCount() const { return m_lines.size(); }
    IInputSource* inner() const { return m_inner.get(); }
    // The recording as text: a header line, a line per frame, and a closing line with the frame
    // count and a checksum.
    std::string Text() const;
    // Writes the recording atomically; false with the reason in `error`.
    bool Save(const std::string& path, std::string& error) const;

private:
    InputRecordingHeader m_header;
    std::unique_ptr<IInputSource> m_inner;
    std::vector<std::string> m_lines;
};

// Plays a recording back as the world's input, frame by frame; past its end nothing is held.
class InputReplay final : public IInputSource {
public:
    // Reads and checks a recording: a missing, damaged or cut-short file, one of another format,
    // or one from another build (when `expectedBuild` is not empty) is refused with the reason.
    static std::unique_ptr<InputReplay> Load(const std::string& path, const std::string& expectedBuild,
                                             std::string& error);
    static std::unique_ptr<InputReplay> Parse(const std::string& text, const std::string& expectedBuild,
                                              std::string& error);

    const InputRecordingHeader& header() const { return m_header; }
    std::size_t frameCount() const { return m_frames.size(); }
    bool finished() const { return m_next >= m_frames.size(); }

    void Sample(InputFrame& frame) override;

private:
    InputRecordingHeader m_header;
    std::vector<InputFrame> m_frames;
    std::size_t m_next = 0;
};

// A short fingerprint of the device's identifier for recordings (a salted hash, never the id).
std::string DeviceCheck(const std::string& deviceId);

}  // namespace Platform
