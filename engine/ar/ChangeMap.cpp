#include "engine/ar/ChangeMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int BlockPixels = 4;
// Changed blocks are gathered into tiles of 8x8 blocks (32 pixels) before they
// become regions: finer tiles only make more, smaller searches.
constexpr int TileBlocks = 8;
constexpr int TilePixels = BlockPixels * TileBlocks;
// Room around a change, at the least and as a share of its size: the library
// needs the white quiet zone round a marker (a tenth of its side, more as
// printed) and three threshold tiles (24 pixels) of context.
constexpr int MinimumMargin = 32;
constexpr double MarginShare = 0.25;
// A change may complete a marker much larger than itself (a finger lifted off
// one corner): it is searched with room for a marker a quarter of the frame
// wide on every side. On the real photos a margin of only 48 pixels missed
// markers the library found.
constexpr double FrameShare = 0.25;
// A change that lies wholly round known markers is those markers moving: what
// it can complete is the marker that moved, so it needs room only for the
// marker's own quiet zone and context, not for an unknown one a quarter of the
// frame wide. "Round" is any tile reaching into the marker's bounds grown by
// the room it is searched with, so a marker that moved further counts as new.
PixelRect Surroundings(const PixelRect& bounds) {
    const int room = std::max(MinimumMargin, static_cast<int>(MarginShare * std::max(bounds.width, bounds.height)));
    return {bounds.x - room, bounds.y - room, bounds.width + 2 * room, bounds.height + 2 * room};
}

int AlignDown(int value, int step) { return value / step * step; }
int AlignUp(int value, int step) { return (value + step - 1) / step * step; }

PixelRect Grown(const PixelRect& r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void ChangeMap::Measure(const GrayImage& frame) {
    if (frame.width != width || frame.height != height) {
        width = frame.width;
        height = frame.height;
        blocksWide = (width + BlockPixels - 1) / BlockPixels;
        blocksHigh = (height + BlockPixels - 1) / BlockPixels;
        reference.clear();
    }
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(blocksWide) * static_cast<std::size_t>(blocksHigh), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint32_t* blockRow =
            sums.data() + static_cast<std::size_t>(y / BlockPixels) * static_cast<std::size_t>(blocksWide);
        const int whole = width / BlockPixels;
        for (int b = 0; b < whole; ++b) {
            const std::uint8_t* p = row + b * BlockPixels;
            blockRow[b] += static_cast<std::uint32_t>(p[0] + p[1] + p[2] + p[3]);
        }
        for (int x = whole * BlockPixels; x < width; ++x) blockRow[whole] += row[x];
    }
    current.resize(sums.size());
    for (int by = 0; by < blocksHigh; ++by) {
        const int rows = std::min(BlockPixels, height - by * BlockPixels);
        for (int bx = 0; bx < blocksWide; ++bx) {
            const int columns = std::min(BlockPixels, width - bx * BlockPixels);
            const std::size_t i =
                static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksWide) + static_cast<std::size_t>(bx);
            current[i] = static_cast<std::uint8_t>(sums[i] / static_cast<std::uint32_t>(rows * columns));
        }
    }
}

std::vector<PixelRect> ChangeMap::RegionsToSearch(const std::vector<Quad>& known,
                                                  const std::vector<Quad>& hidden) const {
    if (!HasReference()) return {{0, 0, width, height}};
    const int tilesWide = (blocksWide + TileBlocks - 1) / TileBlocks;
    const int tilesHigh = (blocksHigh + TileBlocks - 1) / TileBlocks;
    auto tileIndex = [&](int tx, int ty) {
        return static_cast<std::size_t>(ty) * static_cast<std::size_t>(tilesWide) + static_cast<std::size_t>(tx);
    };
    std::vector<char> dirty(static_cast<std::size_t>(tilesWide) * static_cast<std::size_t>(tilesHigh), 0);
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const std::size_t i =
                static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksWide) + static_cast<std::size_t>(bx);
            if (std::abs(current[i] - reference[i]) > options.changeLevels)
                dirty[tileIndex(bx / TileBlocks, by / TileBlocks)] = 1;
        }
    }

    // A known marker touched by a change anywhere is searched again whole: a
    // finger over one corner changes only that corner's tiles; and so is a
    // hidden one, which a finger lifted off that corner completes.
    std::vector<Quad> wholes = known;
    wholes.insert(wholes.end(), hidden.begin(), hidden.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const Quad& quad : wholes) {
            const PixelRect b = BoundsOf(quad);
            const int tx0 = std::clamp(b.x / TilePixels, 0, tilesWide - 1);
            const int ty0 = std::clamp(b.y / TilePixels, 0, tilesHigh - 1);
            const int tx1 = std::clamp((b.x + b.width) / TilePixels, 0, tilesWide - 1);
            const int ty1 = std::clamp((b.y + b.height) / TilePixels, 0, tilesHigh - 1);
            bool touched = false, whole = true;
            for (int ty = ty0; ty <= ty1; ++ty) {
                for (int tx = tx0; tx <= tx1; ++tx) {
                    touched = touched || dirty[tileIndex(tx, ty)] != 0;
                    whole = whole && dirty[tileIndex(tx, ty)] != 0;
                }
            }
            if (!touched || whole) continue;
            for (int ty = ty0; ty <= ty1; ++ty) {
                for (int tx = tx0; tx <= tx1; ++tx) dirty[tileIndex(tx, ty)] = 1;
            }
            grew = true;
        }
    }

    std::vector<char> nearKnown(dirty.size(), 0);
    for (const Quad& quad : known) {
        const PixelRect round = Surroundings(BoundsOf(quad));
        const int tx0 = std::clamp(round.x / TilePixels, 0, tilesWide - 1);
        const int ty0 = std::clamp(round.y / TilePixels, 0, tilesHigh - 1);
        const int tx1 = std::clamp((round.x + round.width - 1) / TilePixels, 0, tilesWide - 1);
        const int ty1 = std::clamp((round.y + round.height - 1) / TilePixels, 0, tilesHigh - 1);
        for (int ty = ty0; ty <= ty1; ++ty) {
            for (int tx = tx0; tx <= tx1; ++tx) nearKnown[tileIndex(tx, ty)] = 1;
        }
    }

    // Each 8-connected patch of changed tiles becomes one rectangle.
    std::vector<PixelRect> regions;
    std::vector<char> seen(dirty.size(), 0);
    std::vector<std::pair<int, int>> stack;
    for (int ty = 0; ty < tilesHigh; ++ty) {
        for (int tx = 0; tx < tilesWide; ++tx) {
            if (!dirty[tileIndex(tx, ty)] || seen[tileIndex(tx, ty)]) continue;
            int x0 = tx, y0 = ty, x1 = tx, y1 = ty;
            bool movedOnly = true;
            stack.assign(1, {tx, ty});
            seen[tileIndex(tx, ty)] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                x0 = std::min(x0, cx), y0 = std::min(y0, cy), x1 = std::max(x1, cx), y1 = std::max(y1, cy);
                movedOnly = movedOnly && nearKnown[tileIndex(cx, cy)] != 0;
                for (int ny = std::max(0, cy - 1); ny <= std::min(tilesHigh - 1, cy + 1); ++ny) {
                    for (int nx = std::max(0, cx - 1); nx <= std::min(tilesWide - 1, cx + 1); ++nx) {
                        if (dirty[tileIndex(nx, ny)] && !seen[tileIndex(nx, ny)]) {
                            seen[tileIndex(nx, ny)] = 1;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
            const PixelRect patch{x0 * TilePixels, y0 * TilePixels, (x1 - x0 + 1) * TilePixels,
                                  (y1 - y0 + 1) * TilePixels};
            const int ownRoom =
                std::max(MinimumMargin, static_cast<int>(MarginShare * std::max(patch.width, patch.height)));
            const int margin =
                movedOnly ? ownRoom : std::max(ownRoom, static_cast<int>(FrameShare * std::min(width, height)));
            regions.push_back(Grown(patch, margin));
        }
    }

    // Overlapping rectangles are searched as one, so that no marker is split
    // between two of them.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (Overlaps(regions[i], regions[j])) {
                    regions[i] = Union(regions[i], regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }

    for (PixelRect& r : regions) {
        const int x0 = std::max(0, AlignDown(r.x, options.alignment));
        const int y0 = std::max(0, AlignDown(r.y, options.alignment));
        const int x1 = std::min(width, AlignUp(r.x + r.width, options.alignment));
        const int y1 = std::min(height, AlignUp(r.y + r.height, options.alignment));
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return regions;
}

double ChangeMap::ChangedShare() const {
    if (!HasReference() || current.empty()) return 1;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < current.size(); ++i)
        changed += std::abs(current[i] - reference[i]) > options.changeLevels;
    return static_cast<double>(changed) / static_cast<double>(current.size());
}

void ChangeMap::Searched(const std::vector<PixelRect>& regions) {
    if (reference.size() != current.size()) reference.assign(current.size(), 0);
    // A region that is not a whole number of blocks leaves its edge blocks as
    // they were: they will count as changed again, which only costs a search.
    for (const PixelRect& r : regions) {
        const int bx0 = (r.x + BlockPixels - 1) / BlockPixels;
        const int by0 = (r.y + BlockPixels - 1) / BlockPixels;
        const int bx1 = r.x + r.width >= width ? blocksWide : (r.x + r.width) / BlockPixels;
        const int by1 = r.y + r.height >= height ? blocksHigh : (r.y + r.height) / BlockPixels;
        for (int by = by0; by < by1; ++by) {
            const std::size_t row = static_cast<std::size_t>(by) * static_cast<std::size_t>(blocksWide);
            std::copy(current.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(bx0)),
                      current.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(bx1)),
                      reference.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(bx0)));
        }
    }
}

}  // namespace engine
