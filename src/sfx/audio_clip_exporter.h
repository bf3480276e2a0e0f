#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Tonekit {

// A WAV file could not be written (the path, the disk, or more samples than a WAV file holds).
class WavWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes interleaved stereo samples at 44,100 Hz as 16-bit PCM WAV files, and trims silence off
// sample lists to make tighter clips. A tool-side utility: nothing calls it during play.
class AudioClipExporter {
public:
    static constexpr int HEADER_SIZE = 44;

    // Writes `data` to filename (".wav" appended unless the name already ends in it, in any case).
    // The file appears whole or not at all (written atomically); failures throw WavWriteError.
    // Returns true.
    static bool Save(const std::string& filename, std::span<const float> data);
    // The name Save writes to.
    static std::string WavFileName(const std::string& filename);

    // Creates (or replaces) the file and writes a 44-byte placeholder for the header.
    static std::ofstream CreateEmpty(const std::string& filepath);
    // Each sample, clamped to [-1, 1] (NaN as 0), times 32767 truncated towards zero, as a
    // little-endian 16-bit value; all in one write.
    static void ConvertAndWrite(std::ostream& stream, std::span<const float> samples);
    // Writes the header at the start of the stream: two channels, 44,100 Hz, 16 bits, the RIFF size
    // from the stream's length and the data size from the number of samples.
    static void WriteHeader(std::ostream& stream, std::span<const float> data);

    // Drops everything before the first and after the last value louder than `min` (a value of
    // exactly `min` is silence), keeping whole frames of `channels` values, and returns the rest as
    // a new clip named "TempClip". All silence gives an empty clip.
    static std::unique_ptr<Platform::AudioClip> TrimSilence(const Platform::AudioClip& clip, float min);
    static std::unique_ptr<Platform::AudioClip> TrimSilence(std::span<const float> samples, float min,
                                                            int channels, int hz);
    // The 3D flag has no effect.
    static std::unique_ptr<Platform::AudioClip> TrimSilence(std::span<const float> samples, float min,
                                                            int channels, int hz, bool is3D, bool stream);
};

}  // namespace Tonekit
