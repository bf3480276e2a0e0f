#pragma once

// Samples of a per-frame figure and their summary. Frames are not all alike (at 50 Hz physics in
// 60 Hz frames one frame in six has no physics step), so a median alone hides the cost: report
// the mean with the median and the 90th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Bench {

class Samples {
public:
    explicit Samples(std::size_t capacity) { m_values.reserve(capacity); }
    void Add(double value) { m_values.push_back(value); }
    std::size_t size() const { return m_values.size(); }

    double Mean() const {
        if (m_values.empty()) return 0.0;
        double sum = 0.0;
        for (double v : m_values)
            sum += v;
        return sum / static_cast<double>(m_values.size());
    }
    // Nearest rank: the smallest sample with at least p of the samples at or below it.
    double Percentile(double p) const {
        if (m_values.empty()) return 0.0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    // Counters NAME_mean, NAME_p50 and NAME_p90.
    void Report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_mean"] = Mean();
        state.counters[name + "_p50"] = Percentile(0.5);
        state.counters[name + "_p90"] = Percentile(0.9);
    }

private:
    std::vector<double> m_values;
};

}  // namespace Bench
