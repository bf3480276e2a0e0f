/*
 * Groups a frame's points by cell into one array with a start offset per cell, which the header's
 * queries read. Calls must run Begin, Add, Finish; between Begin and Finish the sorted array is
 * empty, so queries find nothing.
 */
#include "platform/nav/nav_neighbour_grid.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void NavNeighbourGrid::Reserve(int points, int cells) {
    const std::size_t n = static_cast<std::size_t>(std::max(points, 0));
    m_items.reserve(n);
    m_sorted.reserve(n);
    m_cellOf.reserve(n);
    m_start.reserve(static_cast<std::size_t>(std::max(cells, 0)) + 1);
}

void NavNeighbourGrid::Begin(float cellSize, int maxCells) {
    m_cellSize = std::isfinite(cellSize) && cellSize > 1e-3f ? cellSize : 1.0f;
    m_maxCells = std::max(maxCells, 1);
    m_items.clear();
    m_sorted.clear();
}

void NavNeighbourGrid::Add(int id, float x, float z) {
    // One non-finite coordinate would spoil the bounds shared by the whole grid.
    if (!std::isfinite(x) || !std::isfinite(z)) return;
    m_items.push_back({x, z, id});
}

void NavNeighbourGrid::Finish() {
    m_width = m_depth = 0;
    if (m_items.empty()) return;
    float minX = m_items[0].x, maxX = minX, minZ = m_items[0].z, maxZ = minZ;
    for (const Item& it : m_items) {
        minX = std::min(minX, it.x);
        maxX = std::max(maxX, it.x);
        minZ = std::min(minZ, it.z);
        maxZ = std::max(maxZ, it.z);
    }
    // Widen the cells until the grid fits the cell budget (points spread over a huge area).
    float cell = m_cellSize;
    // Doubles keep the product from overflowing. Points spread 1000 by 100 with cell 1 and a
    // budget of 4096 try 1001x101, 501x51 and 251x26, then settle on 126x13 with cell 8.
    for (;;) {
        const double w = std::floor((double(maxX) - minX) / cell) + 1.0;
        const double d = std::floor((double(maxZ) - minZ) / cell) + 1.0;
        if (w * d <= double(m_maxCells)) {
            m_width = static_cast<int>(w);
            m_depth = static_cast<int>(d);
            break;
        }
        cell *= 2.0f;
    }
    m_minX = minX;
    m_minZ = minZ;
    m_cell = cell;
    m_invCell = 1.0f / cell;
    const std::size_t cells = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_depth);
    m_start.assign(cells + 1, 0);
    m_cellOf.resize(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int c = CellZ(m_items[i].z) * m_width + CellX(m_items[i].x);
        m_cellOf[i] = c;
        // Counting one slot up makes the running sum yield first indices: cells of 2, 0 and 3
        // items give 0, 2, 2, 5.
        ++m_start[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        m_start[c + 1] += m_start[c];
    m_sorted.resize(m_items.size());
    // Place each item at its cell's next free slot; m_start[c] runs ahead and is shifted back.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_sorted[static_cast<std::size_t>(m_start[static_cast<std::size_t>(m_cellOf[i])]++)] = m_items[i];
    // Placement left 2, 2, 5, 5 in that example; shifting restores 0, 2, 2, 5.
    for (std::size_t c = cells; c > 0; --c)
        m_start[c] = m_start[c - 1];
    m_start[0] = 0;
}

}  // namespace Platform
