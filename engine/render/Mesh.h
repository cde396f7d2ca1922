// Geometry the renderer draws: the built-in primitives (unit sized, centred on the origin) and
// content meshes built from coloured primitive parts and/or free triangles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bk {

// Sizes before the object's scale: Box 1x1x1; Sphere diameter 1; Capsule and Cylinder
// diameter 1, height 2 along Y; Plane 10x10 on XZ facing +Y; Quad 1x1 on XY facing -Z.
enum class PrimitiveType : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int kPrimitiveTypeCount = 6;
const char* PrimitiveName(PrimitiveType type);

struct MeshVertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};  // unit length, pointing out of the surface
  glm::vec4 color{1.f};            // multiplied with the part's and the renderer's colour
};

// Triangles, three indices each, wound counter-clockwise around the outward normal
// (cross(b - a, c - a) points out).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// The shared geometry of a primitive, built once on first use.
const MeshData& PrimitiveGeometry(PrimitiveType type);

// One piece of a content mesh: a primitive placed in the mesh's space.
struct MeshPart {
  PrimitiveType primitive = PrimitiveType::Box;
  glm::mat4 local{1.f};
  glm::vec4 color{1.f};
};

struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

// Content meshes are shared between renderers (hold them as std::shared_ptr<const Mesh>).
// The renderer uploads `triangles` once per revision; parts cost nothing to upload.
class Mesh {
 public:
  explicit Mesh(std::string name = {});

  std::string name;
  std::vector<MeshPart> parts;
  MeshData triangles;  // optional free geometry in mesh space
  int revision = 0;    // bump after editing `triangles` so the GPU copy is rebuilt

  // Places a primitive: position (units), Euler angles (degrees, yaw-pitch-roll as Transform),
  // size (the primitive's scale).
  MeshPart& AddPart(PrimitiveType primitive, glm::vec3 position, glm::vec3 size, glm::vec4 color,
                    glm::vec3 eulerDegrees = glm::vec3(0.f));
  // Appends a primitive's triangles baked into `triangles` (for geometry that never moves
  // apart, so the whole mesh is one draw).
  void BakePart(PrimitiveType primitive, const glm::mat4& local, glm::vec4 color);

  // Extent in mesh space of every part and triangle; a zero box at the origin when empty.
  Bounds LocalBounds() const;
  // Unique per Mesh object for the renderer's caches (addresses can be reused).
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

// The local transform MeshPart uses: translate, rotate (Transform's Euler order), scale.
glm::mat4 PartMatrix(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 size);

}  // namespace bk
