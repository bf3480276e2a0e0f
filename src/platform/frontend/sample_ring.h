#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace Platform {

// A single-producer, single-consumer ring of audio samples: the main thread pushes each frame's
// mix, the audio device's thread pops what it plays. Neither side locks or allocates after
// construction; a full ring drops the newest samples, an empty one reads silence.
class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : m_data(capacity + 1) {}

    // Main thread. Returns how many samples went in.
    std::size_t Push(std::span<const float> samples) {
        const std::size_t size = m_data.size();
        const std::size_t write = m_write.load(std::memory_order_relaxed);
        const std::size_t read = m_read.load(std::memory_order_acquire);
        const std::size_t free = (read + size - write - 1) % size;
        const std::size_t n = samples.size() < free ? samples.size() : free;
        for (std::size_t i = 0; i < n; ++i)
            m_data[(write + i) % size] = samples[i];
        m_write.store((write + n) % size, std::memory_order_release);
        return n;
    }

    // Audio thread: fills `out`, silence past what is queued. Returns how many were real samples.
    std::size_t Pop(std::span<float> out) {
        const std::size_t size = m_data.size();
        const std::size_t read = m_read.load(std::memory_order_relaxed);
        const std::size_t write = m_write.load(std::memory_order_acquire);
        const std::size_t queued = (write + size - read) % size;
        const std::size_t n = out.size() < queued ? out.size() : queued;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = m_data[(read + i) % size];
        for (std::size_t i = n; i < out.size(); ++i)
            out[i] = 0.0f;
        m_read.store((read + n) % size, std::memory_order_release);
        return n;
    }

    std::size_t queued() const {
        const std::size_t size = m_data.size();
        return (m_write.load(std::memory_order_acquire) + size - m_read.load(std::memory_order_acquire)) %
               size;
    }
    std::size_t capacity() const { return m_data.size() - 1; }

private:
    std::vector<float> m_data;
    std::atomic<std::size_t> m_write{0};
    std::atomic<std::size_t> m_read{0};
};

}  // namespace Platform
