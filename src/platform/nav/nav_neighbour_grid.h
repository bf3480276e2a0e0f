#pragma once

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

    int size() const { return static_cast<int>(m_sorted.size()); }
    float cellSize() const { return m_cellSize; }

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float m_cellSize = 1.0f;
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

}  // namespace Platform
