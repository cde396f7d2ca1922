// Primitive geometry and content mesh building.
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace bk {
namespace {

// Builds the primitive shapes once and lets meshes use them in two ways. The Make functions lay
// out positions and normals without minding the winding, and Orient then corrects it;
// PrimitiveGeometry caches the results. A Mesh either refers to a primitive through a part and its
// matrix, or copies its transformed triangles into its own with BakePart. LocalBounds covers both
// kinds.
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around Y; enough for a smooth silhouette at phone sizes
constexpr int kRings = 12;     // pole to pole for the sphere, per cap for the capsule

// Corners must run round the perimeter, as the quad is split along a-c into (a, b, c) and (a, c,
// d). The four vertices are its own, so neighbouring faces keep separate flat normals.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, n, glm::vec4(1.f)});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData MakeBox() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.f, 1.f}) {
      glm::vec3 n(0.f);
      n[axis] = s;
      glm::vec3 u(0.f), v(0.f);
      // The other two axes follow cyclically: for axis 0, u lies along Y and v along Z. Both signs
      // of s use the same corner order, so one face of each pair winds inwards until Orient flips
      // it.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const glm::vec3 c = n * h;
      AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return m;
}

// A surface of revolution around Y: `profile` runs bottom to top as (radius, y, normal
// radius, normal y); each ring becomes a row of vertices.
MeshData Revolve(const std::vector<glm::vec4>& profile) {
  MeshData m;
  for (const glm::vec4& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.f * kPi * static_cast<float>(s) / kSegments;
      const glm::vec3 dir(std::sin(a), 0.f, std::cos(a));
      const glm::vec3 pos = dir * p.x + glm::vec3(0.f, p.y, 0.f);
      const glm::vec3 n = glm::normalize(dir * p.z + glm::vec3(0.f, p.w, 0.f));
      m.vertices.push_back({pos, n, glm::vec4(1.f)});
    }
  const uint32_t row = kSegments + 1;
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < kSegments; ++s) {
      // With 25 vertices per row, r = 1 and s = 0 give a = 25, b = 26, c = 50 and d = 51: a and b
      // on the lower ring, c and d directly above.
      const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  return m;
}

// The rim gets its own vertices with an axial normal instead of sharing the side's, which keeps
// the edge sharply lit. Indices run from the centre to 25 rim vertices, and the last triangle ends
// at centre + 25.
void AddCap(MeshData& m, float y, float radius, float ny) {
  const uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  const glm::vec3 n(0.f, ny, 0.f);
  m.vertices.push_back({{0.f, y, 0.f}, n, glm::vec4(1.f)});
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2.f * kPi * static_cast<float>(s) / kSegments;
    m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius}, n, glm::vec4(1.f)});
  }
  for (uint32_t s = 0; s < kSegments; ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData MakeSphere() {
  std::vector<glm::vec4> profile;
  for (int r = 0; r <= kRings; ++r) {
    // t is the latitude from -90 to 90 degrees. Its cosine and sine give the normal directly, and
    // half of them the position.
    const float t = -kPi / 2 + kPi * static_cast<float>(r) / kRings;
    profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  return Revolve(profile);
}

MeshData MakeCapsule() {
  // Radius 0.5, total height 2: hemispheres centred at y = +-0.5.
  std::vector<glm::vec4> profile;
  // Six steps per hemisphere, so seven profile points each.
  const int half = kRings / 2;
  for (int r = 0; r <= half; ++r) {
    const float t = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / half;
    profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  // Starts again at the equator: the last ring below is at y = -0.5 and this first one at 0.5,
  // both with radius 0.5, so the strip joining them is the straight side.
  for (int r = 0; r <= half; ++r) {
    const float t = (kPi / 2) * static_cast<float>(r) / half;
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t), std::cos(t), std::sin(t)});
  }
  return Revolve(profile);
}

MeshData MakeCylinder() {
  MeshData m = Revolve({{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}});
  AddCap(m, 1.f, 0.5f, 1.f);
  AddCap(m, -1.f, 0.5f, -1.f);
  return m;
}

MeshData MakePlane() {
  MeshData m;
  AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
  return m;
}

MeshData MakeQuad() {
  MeshData m;
  AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return m;
}

// Winds every triangle counter-clockwise around its vertices' normals and drops the
// zero-area ones (sphere poles), so every primitive follows the MeshData rule.
void Orient(MeshData& m) {
  std::vector<uint32_t> out;
  out.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const glm::vec3& pa = m.vertices[a].position;
    const glm::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    // The cross product is twice the triangle's area, so this drops areas below about 5e-7. Their
    // vertices stay in the list, unreferenced.
    if (glm::dot(face, face) < 1e-12f) continue;
    const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // The summed normals stand for the outward side; a face pointing against them is reversed by
    // swapping two corners.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
  m.indices = std::move(out);
}

MeshData Make(PrimitiveType type) {
  MeshData m;
  switch (type) {
    case PrimitiveType::Box: m = MakeBox(); break;
    case PrimitiveType::Sphere: m = MakeSphere(); break;
    case PrimitiveType::Capsule: m = MakeCapsule(); break;
    case PrimitiveType::Cylinder: m = MakeCylinder(); break;
    case PrimitiveType::Plane: m = MakePlane(); break;
    case PrimitiveType::Quad: m = MakeQuad(); break;
  }
  Orient(m);
  return m;
}

// The first point replaces the default box. Otherwise the origin would always count, and a mesh
// spanning 5 to 6 in x would report 0 to 6.
void Grow(Bounds& b, bool& any, glm::vec3 p) {
  if (!any) {
    b.min = b.max = p;
    any = true;
    return;
  }
  b.min = glm::min(b.min, p);
  b.max = glm::max(b.max, p);
}

std::atomic<uint64_t> gNextMeshId{1};

}  // namespace

const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  return "?";
}

const MeshData& PrimitiveGeometry(PrimitiveType type) {
  // Built on first use; function-local statics are thread-safe to initialise.
  static const std::array<MeshData, kPrimitiveTypeCount> all = [] {
    std::array<MeshData, kPrimitiveTypeCount> a;
    // Relies on the enumerators running from 0 without gaps up to kPrimitiveTypeCount, so a new
    // primitive needs the count raised and a case in Make.
    for (int i = 0; i < kPrimitiveTypeCount; ++i) a[i] = Make(static_cast<PrimitiveType>(i));
    return a;
  }();
  const int i = static_cast<int>(type);
  // A value outside the enum yields the box.
  return all[i >= 0 && i < kPrimitiveTypeCount ? i : 0];
}

glm::mat4 PartMatrix(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 size) {
  const glm::vec3 r = glm::radians(eulerDegrees);
  // The rightmost rotation applies first: roll about Z, then pitch about X, then yaw about Y.
  const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.f), size);
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(gNextMeshId++) {}

MeshPart& Mesh::AddPart(PrimitiveType primitive, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                        glm::vec3 eulerDegrees) {
  parts.push_back({primitive, PartMatrix(position, eulerDegrees, size), color});
  // The reference lasts only until `parts` reallocates, so finish with it before adding another
  // part.
  return parts.back();
}

void Mesh::BakePart(PrimitiveType primitive, const glm::mat4& local, glm::vec4 color) {
  const MeshData& src = PrimitiveGeometry(primitive);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale, where the
  // plain matrix would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(local)));
  // A mirroring matrix turns the winding inside out; swap to keep it counter-clockwise.
  const bool mirrored = glm::determinant(glm::mat3(local)) < 0;
  // Must be read before the vertices are appended. Baking a second box after a first starts at 24.
  const uint32_t base = static_cast<uint32_t>(triangles.vertices.size());
  for (const MeshVertex& v : src.vertices) {
    glm::vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    n = len > 0 ? n / len : v.normal;
    triangles.vertices.push_back({glm::vec3(local * glm::vec4(v.position, 1.f)), n, v.color * color});
  }
  for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
    const uint32_t a = base + src.indices[i], b = base + src.indices[i + 1], c = base + src.indices[i + 2];
    if (mirrored)
      triangles.indices.insert(triangles.indices.end(), {a, c, b});
    else
      triangles.indices.insert(triangles.indices.end(), {a, b, c});
  }
  ++revision;
}

// Transforms each vertex instead of a box's corners, so rotated parts get a tight fit. Nothing is
// cached; each call walks all the geometry again.
Bounds Mesh::LocalBounds() const {
  Bounds b;
  bool any = false;
  for (const MeshPart& part : parts)
    for (const MeshVertex& v : PrimitiveGeometry(part.primitive).vertices)
      Grow(b, any, glm::vec3(part.local * glm::vec4(v.position, 1.f)));
  for (const MeshVertex& v : triangles.vertices) Grow(b, any, v.position);
  return b;
}

}  // namespace bk
