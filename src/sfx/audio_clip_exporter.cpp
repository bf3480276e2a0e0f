/*
 * Turns float samples into 16-bit WAV data and cuts quiet ends off clips. Save reserves room for
 * the header, appends the converted samples, then fills the header in, because WriteHeader
 * measures the finished stream to get the sizes. The whole image is handed to the atomic writer at
 * the end. CreateEmpty starts the same sequence directly on a file, and the TrimSilence overloads
 * are independent of the writing path.
 */
#include "sfx/audio_clip_exporter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/scene/log.h"
#include "platform/storage/atomic_file_writer.h"
#include "platform/storage/storage_errors.h"

namespace Tonekit {

namespace {

// These values only describe the data in the header; nothing is resampled or remixed. Mono samples
// passed in would be labelled stereo and play at twice the speed.
constexpr uint16_t kChannels = 2;
constexpr uint32_t kSampleRate = 44100;
constexpr uint16_t kBitsPerSample = 16;
// The data size field is 32 bits wide.
constexpr std::size_t kMaxSamples = (std::numeric_limits<uint32_t>::max() - 36u) / 2u;

void Put16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xff);
    at[1] = static_cast<unsigned char>(v >> 8);
}

// Bytes go out lowest first whatever the machine's own order: 44100 is 0xAC44 and becomes 44 AC 00
// 00.
void Put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

void CheckSize(std::size_t samples) {
    // The limit leaves room for the 36 header bytes that the RIFF size counts besides the samples,
    // so neither 32-bit size field can overflow.
    if (samples > kMaxSamples)
        throw WavWriteError("A WAV file holds at most " + std::to_string(kMaxSamples) + " samples, not " +
                            std::to_string(samples));
}

bool EndsWithWav(const std::string& name) {
    // Without this test the subtraction below would wrap around for short names.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The lambda takes unsigned char because tolower is undefined for negative char values other
    // than EOF.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return tail == ".wav";
}

}  // namespace

std::string AudioClipExporter::WavFileName(const std::string& filename) {
    return EndsWithWav(filename) ? filename : filename + ".wav";
}

bool AudioClipExporter::Save(const std::string& filename, std::span<const float> data) {
    const std::string path = WavFileName(filename);
    Platform::Log::Info("Saving audio clip to " + path);
    // Checked before the buffer is built, so an oversized request fails without the large
    // allocation.
    CheckSize(data.size());
    // Made in memory and written in one go, so a failure never leaves half a file behind.
    std::ostringstream stream(std::ios::binary);
    const char zeros[HEADER_SIZE] = {};
    stream.write(zeros, HEADER_SIZE);
    ConvertAndWrite(stream, data);
    WriteHeader(stream, data);
    try {
        Platform::WriteFileAtomically(path, stream.view());
    } catch (const Platform::FileError& e) {
        // Rethrown as the exporter's own type, so callers need not know about the storage layer's
        // errors.
        throw WavWriteError(e.what());
    }
    return true;
}

std::ofstream AudioClipExporter::CreateEmpty(const std::string& filepath) {
    std::ofstream stream(filepath, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!stream) throw WavWriteError("Could not create " + filepath + ": " + std::strerror(errno));
    const char zeros[HEADER_SIZE] = {};
    // The stream is left just after the placeholder, ready for ConvertAndWrite. The file has no
    // valid header until WriteHeader runs.
    stream.write(zeros, HEADER_SIZE);
    if (!stream) throw WavWriteError("Could not write to " + filepath + ": " + std::strerror(errno));
    return stream;
}

void AudioClipExporter::ConvertAndWrite(std::ostream& stream, std::span<const float> samples) {
    CheckSize(samples.size());
    std::vector<unsigned char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamped first: wrapping the low 16 bits of a loud sample would click with the opposite sign.
        float s = samples[i];
        // NaN is handled first because clamp would pass it through, and converting it to an
        // integer is undefined.
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // 0.5 gives 16383.5 and is stored as 16383; -1 gives -32767, so -32768 is never produced.
        auto v = static_cast<int16_t>(s * 32767.0f);
        Put16(&bytes[2 * i], static_cast<uint16_t>(v));
    }
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw WavWriteError("Could not write the samples: " + std::string(std::strerror(errno)));
}

void AudioClipExporter::WriteHeader(std::ostream& stream, std::span<const float> data) {
    // Only the length of `data` is used, so it must be the number of samples already written to
    // the stream.
    CheckSize(data.size());
    stream.seekp(0, std::ios::end);
    const std::streamoff length = stream.tellp();
    // A failed tellp returns -1 and is caught here too.
    if (length < HEADER_SIZE) throw WavWriteError("The stream is too short to hold a WAV header");
    unsigned char h[HEADER_SIZE];
    std::memcpy(h + 0, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 1000 samples make a stream of 2044 bytes and a
    // value of 2036.
    Put32(h + 4, static_cast<uint32_t>(length - 8));
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, kChannels);
    Put32(h + 24, kSampleRate);
    // Bytes per second: 44100 * 2 * 2 = 176400. The next field is the size of one frame, 4 bytes.
    Put32(h + 28, kSampleRate * kChannels * (kBitsPerSample / 8));
    Put16(h + 32, kChannels * (kBitsPerSample / 8));
    Put16(h + 34, kBitsPerSample);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, static_cast<uint32_t>(data.size() * 2));
    // Overwrites the placeholder and leaves the write position at byte 44, so appending afterwards
    // needs a seek to the end.
    stream.seekp(0, std::ios::beg);
    stream.write(reinterpret_cast<const char*>(h), HEADER_SIZE);
    if (!stream) throw WavWriteError("Could not write the WAV header: " + std::string(std::strerror(errno)));
}

std::unique_ptr<Platform::AudioClip> AudioClipExporter::TrimSilence(const Platform::AudioClip& clip,
                                                                    float min) {
    // Every channel of every frame: reading only as many values as there are frames would cut a
    // stereo clip in half.
    return TrimSilence(clip.data(), min, clip.channels(), clip.frequency(), false, clip.stream());
}

std::unique_ptr<Platform::AudioClip> AudioClipExporter::TrimSilence(std::span<const float> samples, float min,
                                                                    int channels, int hz) {
    return TrimSilence(samples, min, channels, hz, false, false);
}

std::unique_ptr<Platform::AudioClip> AudioClipExporter::TrimSilence(std::span<const float> samples, float min,
                                                                    int channels, int hz, bool /*is3D*/,
                                                                    bool stream) {
    // A NaN compares false and so counts as silence.
    auto loud = [min](float s) { return std::fabs(s) > min; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    std::size_t begin = 0, end = 0;
    if (first != samples.end()) {
        auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
        begin = static_cast<std::size_t>(first - samples.begin());
        // One past the last loud value: with 8 values and loud ones at 3 and 4, the reverse search
        // stops at offset 3, giving 8 - 3 = 5.
        end = samples.size() - static_cast<std::size_t>(last - samples.rbegin());
    }
    // Cut on frame boundaries so that the channels keep their places.
    const std::size_t width = channels > 0 ? static_cast<std::size_t>(channels) : 1u;
    // Begin rounds down and end rounds up: for stereo, 3 and 5 become 2 and 6, which is two
    // frames. The width of 1 for a channel count below 1 avoids dividing by zero.
    begin -= begin % width;
    end = std::min(samples.size(), (end + width - 1) / width * width);
    const std::size_t frames = (end - begin) / width;
    auto clip = Platform::AudioClip::Create("TempClip", static_cast<int>(frames), channels, hz, stream);
    // If the input ends in an incomplete frame, the division above drops it, and the smaller
    // length here keeps the data in step with the clip.
    clip->SetData(samples.subspan(begin, std::min(end - begin, frames * width)), 0);
    return clip;
}

}  // namespace Tonekit
