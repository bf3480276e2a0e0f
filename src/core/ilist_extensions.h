#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/errors.h"
#include "platform/scene/random.h"

namespace Rampart {

// Stepping through and picking from indexable lists (anything with size() and operator[]).
class IListExtensions {
public:
    // Steps forward; at the end either stays on the last element (false) or wraps to 0 (true).
    template <class L>
    static bool Next(const L& elements, int& currentIndex, bool wrap) {
        const int count = static_cast<int>(elements.size());
        if (count == 0) return false;
        ++currentIndex;
        if (currentIndex < count) return true;
        if (!wrap) {
            currentIndex = count - 1;
            return false;
        }
        currentIndex = 0;
        return true;
    }

    template <class L>
    static bool Prev(const L& elements, int& currentIndex, bool wrap) {
        const int count = static_cast<int>(elements.size());
        if (count == 0) return false;
        --currentIndex;
        if (currentIndex >= 0) return true;
        if (!wrap) {
            currentIndex = 0;
            return false;
        }
        currentIndex = count - 1;
        return true;
    }

    // A new, shuffled copy (inside-out shuffle with the engine's random source).
    template <class L>
    static auto Shuffle(const L& elements) {
        using T = std::decay_t<decltype(elements[0])>;
        const std::size_t n = elements.size();
        std::vector<T> result(n);
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(i) + 1));
            if (j != i) result[i] = result[j];
            result[j] = elements[i];
        }
        return result;
    }

    // Index chosen with probability proportional to the integer weights (engine random source).
    template <class L, class F>
    static int WeightedSelectionIndex(const L& elements, int weightSum, F getElementWeight) {
        if (weightSum <= 0)
            throw Platform::ArgumentError("WeightSum should be a positive value", "weightSum");
        int r = Platform::Random::Range(0, weightSum);
        if (elements.size() == 0)
            throw Platform::InvalidOperationError("Cannot perform selection on an empty collection");
        for (std::size_t i = 0; i < elements.size(); ++i) {
            int w = static_cast<int>(getElementWeight(elements[i]));
            if (r < w) return static_cast<int>(i);
            r -= w;
        }
        throw Platform::ArgumentError(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    // The same with float weights, drawn in double precision from the shared generator.
    template <class L, class F>
    static int WeightedSelectionIndex(const L& elements, float weightSum, F getElementWeight) {
        if (weightSum <= 0.0f)
            throw Platform::ArgumentError("WeightSum should be a positive value", "weightSum");
        double r = SharedRandomDouble() * static_cast<double>(weightSum);
        if (elements.size() == 0)
            throw Platform::InvalidOperationError("Cannot perform selection on an empty collection");
        for (std::size_t i = 0; i < elements.size(); ++i) {
            double w = static_cast<double>(getElementWeight(elements[i]));
            if (r < w) return static_cast<int>(i);
            r -= w;
        }
        throw Platform::ArgumentError(
            "Weighted selection exceeded indexable range. Is your weightSum correct?", "weightSum");
    }

    template <class L, class F>
    static decltype(auto) WeightedSelection(const L& elements, int weightSum, F getElementWeight) {
        return elements[static_cast<std::size_t>(
            WeightedSelectionIndex(elements, weightSum, getElementWeight))];
    }
    template <class L, class F>
    static decltype(auto) WeightedSelection(const L& elements, float weightSum, F getElementWeight) {
        return elements[static_cast<std::size_t>(
            WeightedSelectionIndex(elements, weightSum, getElementWeight))];
    }

    // Uniform in [0, 1) from the shared generator, made on first use. It is seeded from the
    // engine's random source, so a seeded run repeats.
    static double SharedRandomDouble();
    static Platform::RandomGenerator& SharedRandom();
};

}  // namespace Rampart
