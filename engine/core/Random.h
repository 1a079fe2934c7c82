#pragma once
// Seedable randomness for gameplay: the same seed gives the same run.

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : generator(seed) {}

    void Seed(std::uint64_t seed) { generator.seed(seed); }

    // Uniform in [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(generator);
    }

    // Uniform in [min, max], both ends included.
    float Range(float min, float max) {
        if (max <= min) return min;
        // The distribution excludes its upper bound; widening it by one float step
        // makes max itself reachable.
        const float upper = std::nextafter(max, std::numeric_limits<float>::infinity());
        const float value = std::uniform_real_distribution<float>(min, upper)(generator);
        return value > max ? max : value;
    }

private:
    std::mt19937_64 generator;
};

}  // namespace engine
