// Draws the 3D world: every enabled camera in depth order, each seeing the enabled mesh
// renderers on its layers, lit by the sun (with a shadow map around the main camera), the
// scene's ambient light and the brightest point light, textured, with fog and a sky. Primitive
// geometry is uploaded once; content meshes once per revision; textures once, with mipmaps.
// One draw call per primitive or mesh part, uniforms per object.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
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

  // The 3D scene's share of the frame's pixels along each side, 0.5 to 1: below 1 the world is
  // drawn into a smaller target of its own and scaled up, filtered, into the frame, under a UI
  // drawn at full size, as phones do. A software rasteriser pays per pixel shaded, so 0.75
  // costs about two thirds. Values outside the range are clamped; not a number means 1. The
  // default is 1: the filtered edges of a figure read less clearly against what is behind it.
  void SetRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float kDefaultRenderScale = 1.f;

  struct Stats {
    int drawCalls = 0;
    int culled = 0;  // parts outside every camera's view
    int meshesCached = 0;
    int shadowCasters = 0;  // draws into the shadow map
    int shadowStaticRedraws = 0;  // 1 on frames that redrew the layer of what never moves
    int texturesCached = 0;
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
  struct TextureEntry {
    GLuint id = 0;
    int64_t lastUsed = 0;
  };
  struct Item {
    const Geometry* geometry;
    glm::mat4 model;
    glm::vec4 color;
    glm::vec3 centre;  // world bounding sphere
    float radius;
    uint32_t layerBit;
    bool unlit, fog, castShadows, viewModel, isStatic;
    GLuint texture;  // 0: untextured
    float tile;
  };

  static constexpr int kFogModes = 4;  // none, linear, exponential, exponential squared
  // Variants: fog mode x textured x shadowed x point-lit, built on first use.
  static constexpr int kVariants = kFogModes * 8;
  struct Program {
    GLuint id = 0;
    bool failed = false;
    int64_t uniformsFor = -1;  // the frame-and-camera serial its shared uniforms were set for
    GLint uModel = -1, uNormal = -1, uView = -1, uViewProj = -1, uColor = -1, uFlags = -1;
    GLint uLightDir = -1, uLightColor = -1, uAmbient = -1, uFog = -1, uFogColor = -1;
    GLint uScale = -1, uTile = -1, uShadowMatrix = -1, uPointPos = -1, uPointColor = -1;
    GLint uTexture = -1, uShadowMap = -1, uShadowFade = -1;
  };
  // What every program of one camera's pass shares.
  struct PassUniforms {
    glm::mat4 view{1.f}, viewProj{1.f}, shadowMatrix{1.f};
    glm::vec3 lightDir{0.f, -1.f, 0.f}, lightColor{0.f}, ambient{0.f}, fog{0.f}, fogColor{0.f};
    glm::vec4 pointPos{0.f};
    glm::vec3 pointColor{0.f};
    glm::vec2 shadowFade{0.f};
    glm::vec3 eye{0.f};
    float pointRange = 0;
  };

  static void Upload(Geometry& g, const MeshData& data);
  static void Release(Geometry& g);
  const Geometry* MeshGeometry(uint64_t id, int revision, const MeshData& data, glm::vec3* centre, float* radius);
  GLuint TextureOf(const Texture& texture);
  void Collect(Runtime& runtime);
  Program* Variant(int fogMode, bool textured, bool shadowed, bool point);
  void DrawItems(const std::vector<const Item*>& items, bool blended, int fogMode, bool shadowed, bool point);
  static bool MakeShadowTarget(GLuint* fbo, GLuint* texture, int resolution, bool compare);
  int DrawCasters(const glm::mat4& lightViewProj, int resolution, bool clear, bool statics);
  bool ShadowPass(const glm::vec3& focus, const glm::vec3& lightDir, int resolution, float halfWidth, bool soft);
  void DrawWorld(Runtime& runtime, int width, int height);
  bool SceneTarget(int width, int height);
  void ReleaseSceneTarget();
  void DrawSky(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& horizon, const glm::vec3& zenith,
               const glm::vec3& lightDir, const glm::vec3& sunColor);

  Program programs_[kVariants];
  PassUniforms pass_;
  std::string programError_;
  int64_t passSerial_ = 0;
  GLuint depthProgram_ = 0;
  GLint depthModel_ = -1, depthViewProj_ = -1;
  GLuint skyProgram_ = 0;
  GLint skyRotation_ = -1;
  Geometry skyDome_;
  glm::mat3 skyKey_{0.f};  // the colours and sun the dome was built for
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  GLuint staticFbo_ = 0, staticTexture_ = 0;  // the casters that never move, redrawn when stale
  glm::vec4 staticKey_{0.f};
  glm::vec3 staticLight_{0.f};
  int shadowSize_ = 0;
  int shadowSoft_ = -1;  // the filter the compare texture has: 1 linear, 0 nearest
  float renderScale_ = kDefaultRenderScale;
  bool pointTwins_ = false;
  int programsFog_ = 0;  // the fog mode whose programs are kept  // the scene has a point light: build flash-lit variants up front
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // the scaled world's own target
  int sceneW_ = 0, sceneH_ = 0;
  std::unordered_map<uint64_t, TextureEntry> textures_;
  Geometry primitives_[kPrimitiveTypeCount];
  float primitiveRadius_[kPrimitiveTypeCount] = {};
  std::unordered_map<uint64_t, MeshEntry> meshes_;
  std::vector<Item> items_;
  std::vector<const Item*> opaque_, blended_;
  int64_t frame_ = 0;
  Stats stats_;
};

}  // namespace bk::sdl
