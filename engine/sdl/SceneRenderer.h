// Draws the 3D world: every enabled camera in depth order, each seeing the enabled mesh
// renderers on its layers, lit by the sun and the scene's ambient light, with fog. Primitive
// geometry is uploaded once; content meshes once per revision. One draw call per primitive
// or mesh part, uniforms per object.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/sdl/GlApi.h"

namespace bk {
class Runtime;
}

namespace bk::sdl {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs the GL context current. False with the reason when the shaders do not build.
  bool Init(std::string* error);
  void Shutdown();

  // Draws into the bound framebuffer (width x height pixels). With no camera the frame is
  // cleared to black.
  void Render(Runtime& runtime, int width, int height);

  struct Stats {
    int drawCalls = 0;
    int culled = 0;  // parts outside every camera's view
    int meshesCached = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Geometry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  struct MeshEntry {
    Geometry geometry;
    int revision = -1;
    int64_t lastUsed = 0;
    glm::vec3 centre{0.f};  // bounding sphere of the triangles, mesh space
    float radius = 0;
  };
  struct Item {
    const Geometry* geometry;
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 centre;  // world bounding sphere
    float radius;
    uint32_t layerBit;
    bool unlit, fog;
  };

  static constexpr int kFogModes = 4;  // none, linear, exponential, exponential squared
  struct Program {
    GLuint id = 0;
    GLint uModel = -1, uNormal = -1, uView = -1, uViewProj = -1, uColor = -1, uFlags = -1;
    GLint uLightDir = -1, uLightColor = -1, uAmbient = -1, uFog = -1, uFogColor = -1;
  };

  static void Upload(Geometry& g, const MeshData& data);
  static void Release(Geometry& g);
  const Geometry* MeshGeometry(uint64_t id, int revision, const MeshData& data, glm::vec3* centre, float* radius);
  void Collect(Runtime& runtime);
  void DrawItems(const Program& program, const std::vector<const Item*>& items, bool blended);

  Program programs_[kFogModes];
  Geometry primitives_[kPrimitiveTypeCount];
  float primitiveRadius_[kPrimitiveTypeCount] = {};
  std::unordered_map<uint64_t, MeshEntry> meshes_;
  std::vector<Item> items_;
  std::vector<const Item*> opaque_, blended_;
  int64_t frame_ = 0;
  Stats stats_;
};

}  // namespace bk::sdl
