// What a navmesh is baked from: world-space triangles of the level's static geometry and the
// size of the agents that walk it. Units are metres ("units"), angles degrees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bk {

struct NavBakeSettings {
  // The agent: our character capsules (radius 0.4, height 1.8, step 0.3, slope 45).
  float agentRadius = 0.4f;   // units kept clear of walls
  float agentHeight = 1.8f;   // units of headroom needed
  float maxClimb = 0.3f;      // tallest ledge walked up or down, units
  float maxSlope = 45.f;      // steepest walkable slope, degrees
  // The voxel grid: smaller cells follow geometry more closely and bake more slowly.
  float cellSize = 0.2f;      // horizontal, units
  float cellHeight = 0.1f;    // vertical, units
  float minRegionSize = 1.6f; // islands with a smaller side than this (units) are dropped
  float maxEdgeLength = 12.f; // units along a polygon edge at most
};

struct NavBuildInput {
  std::string name = "level";  // for log lines
  std::vector<glm::vec3> vertices;
  // Three per triangle. A walkable face is front-facing upward: (b - a) x (c - a) points up.
  std::vector<uint32_t> indices;
  NavBakeSettings settings;

  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // The 12 triangles of a box given by its local-to-world matrix over the unit cube
  // [-0.5, 0.5]³ (faces wound outward whatever the matrix).
  void AddBox(const glm::mat4& unitCubeToWorld);
};

}  // namespace bk
