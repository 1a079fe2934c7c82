#pragma once
// The mini-games' shuffle: every element draws one whole number in [0, n),
// n the list's length, and the list is sorted by the draws, ties keeping
// their earlier order. Not a uniform permutation (ties favour the old order);
// the games' rules ask for exactly this draw.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace app {

template <class T>
void ReorderRandomly(std::vector<T>& items, engine::Random& random) {
    const int count = static_cast<int>(items.size());
    std::vector<std::pair<int, std::size_t>> draws;
    draws.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) draws.emplace_back(random.Range(0, count), i);
    std::stable_sort(draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> reordered;
    reordered.reserve(items.size());
    for (const auto& draw : draws) reordered.push_back(std::move(items[draw.second]));
    items = std::move(reordered);
}

}  // namespace app
