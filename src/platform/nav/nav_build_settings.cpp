/*
 * Checks build settings one by one and returns the first problem as text, or an empty string when
 * all pass.
 */
#include "platform/nav/nav_build_settings.h"

#include <cmath>

namespace Platform {

namespace {
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
}  // namespace

std::string NavBuildSettings::Validate() const {
    if (!Positive(agentRadius)) return "agent radius must be a positive number";
    if (!Positive(agentHeight)) return "agent height must be a positive number";
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(agentClimb) || agentClimb < 0.0f)
        return "agent climb must be zero or a positive number";
    if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f)
        return "agent slope must be at least 0 and below 90 degrees";
    // Must precede the ratio checks below, which divide by both sizes.
    if (!Positive(cellSize) || !Positive(cellHeight)) return "voxel size must be a positive number";
    if (tileSize < 16 || tileSize > 128) return "tile size must be 16 to 128 voxels";
    if (maxObstacles < 1 || maxObstacles > 65535) return "obstacle capacity must be 1 to 65535";
    // Layers store heights in a byte: an agent taller than 255 cells cannot be described.
    if (agentHeight / cellHeight > 250.0f) return "agent height is too large for the voxel size";
    // Measured in cells: the default radius 0.5 over a cell of 0.5 / 3 gives about 3, well under
    // 60.
    if (agentRadius / cellSize > 60.0f) return "agent radius is too large for the voxel size";
    return {};
}

}  // namespace Platform
