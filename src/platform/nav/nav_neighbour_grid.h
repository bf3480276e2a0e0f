#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Platform {

// A flat grid of points on the ground plane (x, z), rebuilt from scratch each frame: points are
// added, Finish() sorts them into square cells (a counting sort, so the order inside a cell is
// the order of adding), then queries visit the cells a circle touches. Cheaper than a hashed grid
// for a crowd that is rebuilt every frame, and it allocates nothing once its arrays have grown.
class NavNeighbourGrid {
public:
    struct Item {
        float x, z;
        int id;
    };
    // A point found by FindNearest: its id and squared distance from the query.
    struct Found {
        int id;
        float distSqr;
    };

    // Sizes the arrays up front so that later frames allocate nothing.
    void Reserve(int points, int cells);
    // Starts a new frame. cellSize should be at least the usual query range; the grid grows its
    // cells when the points spread so far that it would need more than maxCells.
    void Begin(float cellSize, int maxCells);
    void Add(int id, float x, float z);
    void Finish();

    // Calls visit(const Item&) for every point within range of (x, z), cell by cell.
    template <class Visit>
    void ForEachNear(float x, float z, float range, Visit&& visit) const;

    // Writes to out the (at most) capacity points within range of (x, z) nearest to it that
    // accept(const Item&) takes, nearest first (equal distances: lower id first), and returns how
    // many. Cells are visited from the query's own outwards, and cells that cannot hold a point
    // nearer than the farthest kept are skipped, so in a dense crowd a query reads a few cells,
    // not all its circle touches. The result is the same as scanning every point.
    template <class Accept>
    int FindNearest(float x, float z, float range, int capacity, Found* out, Accept&& accept) const;

    // Inserts f into a nearest-first list of count entries, keeping at most capacity (the same
    // order as FindNearest); returns the new count.
    static int Keep(const Found& f, Found* out, int count, int capacity);

    int size() const { return static_cast<int>(m_sorted.size()); }
    float cellSize() const { return m_cellSize; }

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float m_cellSize = 1.0f;  // as asked for
    float m_cell = 1.0f;      // as used (wider when the points spread far)
    float m_invCell = 1.0f;
    int m_maxCells = 1;
    float m_minX = 0.0f, m_minZ = 0.0f;
    int m_width = 0, m_depth = 0;
    std::vector<Item> m_items;   // as added
    std::vector<Item> m_sorted;  // by cell
    std::vector<int> m_cellOf;   // per added item
    std::vector<int> m_start;    // first sorted item per cell, plus one past the end
};

inline int NavNeighbourGrid::CellX(float x) const {
    const int c = static_cast<int>((x - m_minX) * m_invCell);
    return c < 0 ? 0 : (c >= m_width ? m_width - 1 : c);
}

inline int NavNeighbourGrid::CellZ(float z) const {
    const int c = static_cast<int>((z - m_minZ) * m_invCell);
    return c < 0 ? 0 : (c >= m_depth ? m_depth - 1 : c);
}

template <class Visit>
void NavNeighbourGrid::ForEachNear(float x, float z, float range, Visit&& visit) const {
    if (m_sorted.empty() || !(range >= 0.0f)) return;
    const int x0 = CellX(x - range), x1 = CellX(x + range);
    const int z0 = CellZ(z - range), z1 = CellZ(z + range);
    const float rangeSqr = range * range;
    for (int cz = z0; cz <= z1; ++cz) {
        const int row = cz * m_width;
        const int begin = m_start[static_cast<std::size_t>(row + x0)];
        const int end = m_start[static_cast<std::size_t>(row + x1 + 1)];
        for (int i = begin; i < end; ++i) {
            const Item& it = m_sorted[static_cast<std::size_t>(i)];
            const float dx = it.x - x, dz = it.z - z;
            if (dx * dx + dz * dz <= rangeSqr) visit(it);
        }
    }
}

inline int NavNeighbourGrid::Keep(const Found& f, Found* out, int count, int capacity) {
    int slot = count;
    while (slot > 0 && (out[slot - 1].distSqr > f.distSqr ||
                        (out[slot - 1].distSqr == f.distSqr && out[slot - 1].id > f.id)))
        --slot;
    if (slot >= capacity) return count;
    for (int j = count < capacity ? count : capacity - 1; j > slot; --j)
        out[j] = out[j - 1];
    out[slot] = f;
    return count < capacity ? count + 1 : capacity;
}

template <class Accept>
int NavNeighbourGrid::FindNearest(float x, float z, float range, int capacity, Found* out,
                                  Accept&& accept) const {
    if (m_sorted.empty() || !(range >= 0.0f) || capacity <= 0) return 0;
    const int x0 = CellX(x - range), x1 = CellX(x + range);
    const int z0 = CellZ(z - range), z1 = CellZ(z + range);
    const int cx = CellX(x), cz = CellZ(z);
    // Cell bounds come from sums that round; a little slack keeps the skipping exact.
    const float slack = m_cell * 1e-3f;
    float limit = range * range;  // the farthest distance still wanted (squared)
    int count = 0;
    auto scan = [&](int i, int j) {
        const float left = m_minX + static_cast<float>(i) * m_cell,
                    bottom = m_minZ + static_cast<float>(j) * m_cell;
        const float gx = std::max(std::max(left - x, x - (left + m_cell)) - slack, 0.0f);
        const float gz = std::max(std::max(bottom - z, z - (bottom + m_cell)) - slack, 0.0f);
        if (gx * gx + gz * gz > limit) return;
        const int c = j * m_width + i;
        const int end = m_start[static_cast<std::size_t>(c) + 1];
        for (int k = m_start[static_cast<std::size_t>(c)]; k < end; ++k) {
            const Item& it = m_sorted[static_cast<std::size_t>(k)];
            const float dx = it.x - x, dz = it.z - z;
            const float d = dx * dx + dz * dz;
            if (d > limit || !accept(it)) continue;
            count = Keep({it.id, d}, out, count, capacity);
            if (count == capacity) limit = out[capacity - 1].distSqr;
        }
    };
    const int rings = std::max(std::max(cx - x0, x1 - cx), std::max(cz - z0, z1 - cz));
    for (int d = 0; d <= rings; ++d) {
        if (d > 0 && count == capacity) {
            // Every cell of this ring lies outside the block of the rings before it.
            const float left = m_minX + static_cast<float>(cx - d + 1) * m_cell;
            const float right = m_minX + static_cast<float>(cx + d) * m_cell;
            const float bottom = m_minZ + static_cast<float>(cz - d + 1) * m_cell;
            const float top = m_minZ + static_cast<float>(cz + d) * m_cell;
            const float inside =
                std::min(std::min(x - left, right - x), std::min(z - bottom, top - z)) - slack;
            if (inside > 0.0f && inside * inside > limit) break;
        }
        for (int j = std::max(cz - d, z0); j <= std::min(cz + d, z1); ++j) {
            if (j == cz - d || j == cz + d) {
                for (int i = std::max(cx - d, x0); i <= std::min(cx + d, x1); ++i)
                    scan(i, j);
            } else {
                if (cx - d >= x0) scan(cx - d, j);
                if (cx + d <= x1) scan(cx + d, j);
            }
        }
    }
    return count;
}

}  // namespace Platform
