// Triangle helpers for navmesh input.
#include "engine/nav/NavBuildInput.h"

namespace bk {

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const auto base = static_cast<uint32_t>(vertices.size());
  for (const glm::vec3& v : {a, b, c}) vertices.push_back(v);
  for (uint32_t i = 0; i < 3; ++i) indices.push_back(base + i);
}

void NavBuildInput::AddBox(const glm::mat4& m) {
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    corner[i] = glm::vec3(m * glm::vec4(local, 1.f));
  }
  const glm::vec3 mid = glm::vec3(m[3]);
  // Each face as a quad of corner indices; the winding is fixed up below, so a mirrored
  // matrix still gives outward faces.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces) {
    for (int t = 0; t < 2; ++t) {
      const glm::vec3 a = corner[f[0]], b = corner[f[t + 1]], c = corner[f[t + 2]];
      const glm::vec3 n = glm::cross(b - a, c - a);
      if (glm::dot(n, (a + b + c) / 3.f - mid) >= 0)
        AddTriangle(a, b, c);
      else
        AddTriangle(a, c, b);
    }
  }
}

}  // namespace bk
