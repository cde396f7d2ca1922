// The 3D pass.
#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk::sdl {
namespace {

// Lighting runs per vertex: the art is low-poly with flat faces, where that is exact, and a
// software rasteriser pays for every fragment instruction. Per fragment run only what varies
// across a face: the texture, the shadow map (one compare, or 2x2 filtered by the hardware's when soft) and, while
// a flash is lit, the point light's fall-off. Vertical faces darken in the half unit above the
// ground (the contact shade where a wall, a crate or a leg meets it).
// Fog reads the view depth, which interpolates exactly across even a huge floor quad.
// uFlags: 1 = unlit, 2 = no fog, 4 = receives no shadow.
// TEX: textures are laid on each face along its two widest axes in the object's own units
// (position times scale), so a pattern keeps its size on any block and travels with it.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uView;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform int uFlags;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vLit;
out vec3 vSun;
out float vDepth;
out float vFoot;
#if SHADOW
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
#if TEX
uniform vec3 uScale;
uniform float uTile;
out vec2 vUv;
#endif
#if POINT
out vec3 vBase;
out vec3 vWorld;
out vec3 vNormalW;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormal * aNormal);
  vec4 base = uColor * aColor;
  bool lit = (uFlags & 1) == 0;
  vLit = vec4(lit ? base.rgb * uAmbient : base.rgb, base.a);
  // Linear in height, so it interpolates exactly up a wall; clamped per fragment.
  vFoot = lit ? (1.0 - abs(n.y)) * (1.0 - world.y * 2.0) : 0.0;
  vSun = lit ? base.rgb * uLightColor * max(dot(n, -uLightDir), 0.0) : vec3(0.0);
  vDepth = (uFlags & 2) == 0 ? -(uView * world).z : 0.0;
#if SHADOW
  // Pushed a little along the normal, so a lit face never shadows itself; a reference depth
  // below 0 compares as lit everywhere.
  vShadow = (uFlags & 5) == 0 ? (uShadowMatrix * vec4(world.xyz + n * 0.05, 1.0)).xyz : vec3(0.5, 0.5, -10.0);
#endif
#if TEX
  vec3 p = aPosition * uScale;
  vec3 an = abs(aNormal);
  vec2 uv = an.y >= max(an.x, an.z) ? p.xz : (an.x >= an.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y));
  vUv = uv / uTile;
#endif
#if POINT
  vBase = lit ? base.rgb : vec3(0.0);
  vWorld = world.xyz;
  vNormalW = n;
#endif
  gl_Position = uViewProj * world;
}
)";

// FOG 0 none, 1 linear, 2 exp, 3 exp squared. uFog: density, start, end. uPointPos.w is one
// over the point light's range squared.
constexpr const char* kFragment = R"(
#if SHADOW && defined(GL_ES)
precision highp sampler2DShadow;
#endif
in vec4 vLit;
in vec3 vSun;
in float vDepth;
in float vFoot;
#if SHADOW
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;  // 1 / fade length, distance where shadows are gone
#endif
#if TEX
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if POINT
in vec3 vBase;
in vec3 vWorld;
in vec3 vNormalW;
uniform vec4 uPointPos;
uniform vec3 uPointColor;
#endif
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if SHADOW
  // Faces turned from the sun, and what lies outside the map, skip the lookup.
  vec3 color = vLit.rgb;
  // A shade keeps part of the sun (the sky's light fills it) and fades out with distance, so
  // the map's edge never shows and far figures read against a lit background.
  float reach = clamp((uShadowFade.y - vDepth) * uShadowFade.x, 0.0, 1.0);
  if (vSun.r + vSun.g + vSun.b > 0.001 && vShadow.z > 0.0 && reach > 0.0)
    color += vSun * (1.0 - reach * 0.6 * (1.0 - texture(uShadowMap, vShadow)));
  else
    color += vSun;
#else
  vec3 color = vLit.rgb + vSun;
#endif
#if POINT
  vec3 d = uPointPos.xyz - vWorld;
  float dd = dot(d, d);
  float fall = max(1.0 - dd * uPointPos.w, 0.0);
  color += vBase * uPointColor * (fall * fall * max(dot(vNormalW, d), 0.0) * inversesqrt(dd + 0.0001));
#endif
  color *= 1.0 - 0.25 * clamp(vFoot, 0.0, 1.0);
#if TEX
  // Patterns keep headroom for highlights: a texel of 0.89 leaves the colour as it is.
  color *= texture(uTexture, vUv).rgb * 1.12;
#endif
#if FOG == 0
  fragColor = vec4(color, vLit.a);
#else
#if FOG == 1
  float f = (uFog.z - vDepth) / max(uFog.z - uFog.y, 0.0001);
#elif FOG == 2
  float f = exp(-uFog.x * vDepth);
#else
  float e = uFog.x * vDepth;
  float f = exp(-e * e);
#endif
  fragColor = vec4(mix(uFogColor, color, clamp(f, 0.0, 1.0)), vLit.a);
#endif
}
)";

// The sun's view of the casters: depth only.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: a dome around the eye at the far plane whose vertices carry its colours (from the
// fog colour at the horizon up to the sky colour, a glow round the sun and the sun's disc),
// drawn after the opaque world so the depth test leaves only the uncovered pixels, each shaded
// at the cost of a clear.
constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uRotation;
out vec3 vColor;
void main() {
  vColor = aColor.rgb;
  gl_Position = (uRotation * vec4(aPosition, 1.0)).xyww;
}
)";
constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Six planes with normals pointing inwards, in world space because Render passes projection times
// view. A point p is inside a plane when dot(normal, p) + w is at least 0.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // Rows of the combined matrix give the clip planes (Gribb & Hartmann).
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (glm::vec4& p : planes) {
      // Unit normals turn the plane equation into a distance in world units, which Sees needs to
      // compare with a radius. A degenerate plane is left as it is rather than divided by zero.
      const float len = glm::length(glm::vec3(p));
      if (len > 0) p /= len;
    }
  }
  // Rejects a sphere once it lies wholly behind one plane: at distance -2 a radius of 1 is culled
  // and a radius of 3 is kept. The test errs towards keeping, since a sphere near a corner can be
  // outside without being wholly behind one plane.
  bool Sees(glm::vec3 c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// Length of the longest basis column, so a scale of (1, 3, 2) gives 3. Collect multiplies
// mesh-space radii by it to keep the sphere around an unevenly scaled part.
float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Moving parts smaller than this (bounding radius, units) cast no shadow.
constexpr float kSmallestCaster = 0.09f;

// The near sliver of the depth range the held weapon draws in.
constexpr float kHeldDepth = 0.02f;

void SetDepthRange(float nearValue, float farValue) {
#ifdef BK_GLES
  glDepthRangef(nearValue, farValue);
#else
  glDepthRange(nearValue, farValue);
#endif
}

// NaN compares false with everything: such an item would pass the frustum test and break the
// strict ordering that the sorts in Render rely on. Collect drops the renderer instead.
bool Finite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
}

// The sky dome's triangles, coloured for this horizon, zenith and sun (light travelling along
// `lightDir`).
MeshData SkyDome(glm::vec3 horizon, glm::vec3 zenith, glm::vec3 lightDir, glm::vec3 sun) {
  MeshData d;
  const glm::vec3 toSun = -glm::normalize(lightDir);
  auto colour = [&](glm::vec3 dir) {
    const float up = glm::clamp(dir.y / 0.55f, 0.f, 1.f);
    glm::vec3 c = glm::mix(horizon, zenith, up * up * (3.f - 2.f * up));
    c += sun * (std::pow(std::max(glm::dot(dir, toSun), 0.f), 10.f) * 0.22f);
    return glm::vec4(glm::clamp(c, 0.f, 1.f), 1.f);
  };
  auto vertex = [&](glm::vec3 dir, glm::vec4 c) {
    MeshVertex v;
    v.position = dir;
    v.color = c;
    d.vertices.push_back(v);
    return static_cast<uint32_t>(d.vertices.size() - 1);
  };
  constexpr float kElevations[] = {-6, 0, 4, 9, 16, 25, 36, 50, 66, 90};
  constexpr int kRings = sizeof(kElevations) / sizeof(kElevations[0]), kSegments = 32;
  for (float e : kElevations)
    for (int i = 0; i < kSegments; ++i) {
      const float a = static_cast<float>(i) / kSegments * 6.2831853f, el = glm::radians(e);
      const glm::vec3 dir(std::cos(el) * std::cos(a), std::sin(el), std::cos(el) * std::sin(a));
      vertex(dir, colour(dir));
    }
  for (int r = 0; r + 1 < kRings; ++r)
    for (int i = 0; i < kSegments; ++i) {
      const uint32_t a = static_cast<uint32_t>(r * kSegments + i), b = static_cast<uint32_t>(r * kSegments + (i + 1) % kSegments);
      d.indices.insert(d.indices.end(), {a, b, a + kSegments, b, b + kSegments, a + kSegments});
    }
  // The sun: a bright disc fading out through a ring into the sky around it.
  const glm::vec3 side = glm::normalize(glm::cross(toSun, std::abs(toSun.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
  const glm::vec3 up = glm::cross(side, toSun);
  const glm::vec4 disc(glm::clamp(glm::mix(glm::vec3(colour(toSun)), glm::vec3(1.f, 0.98f, 0.92f), 0.9f), 0.f, 1.f), 1.f);
  const uint32_t centre = vertex(toSun, disc);
  constexpr int kRim = 20;
  for (int i = 0; i < kRim; ++i) {
    const float a = static_cast<float>(i) / kRim * 6.2831853f;
    const glm::vec3 off = side * std::cos(a) + up * std::sin(a);
    vertex(glm::normalize(toSun + off * 0.035f), disc);
    const glm::vec3 outer = glm::normalize(toSun + off * 0.09f);
    vertex(outer, colour(outer));
  }
  for (int i = 0; i < kRim; ++i) {
    const uint32_t in0 = centre + 1 + static_cast<uint32_t>(2 * i), in1 = centre + 1 + static_cast<uint32_t>(2 * ((i + 1) % kRim));
    d.indices.insert(d.indices.end(), {centre, in0, in1, in0, in0 + 1, in1 + 1, in0, in1 + 1, in1});
  }
  return d;
}

}  // namespace

// Shutdown deletes GL objects, so the context must still be current here unless Shutdown already
// ran; a second run finds zero ids and makes no GL calls.
SceneRenderer::~SceneRenderer() { Shutdown(); }

// Creates the buffers on first use and refills the same ones later, so a mesh that changes
// revision keeps its GL names. The data is copied by GL, and the source may change afterwards.
void SceneRenderer::Upload(Geometry& g, const MeshData& data) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this has to happen while g.vao is bound.
  // DrawItems then needs to bind nothing but the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  // Locations 0, 1 and 2 must match the layout qualifiers in kVertex; the offsets follow
  // MeshVertex, so reordering its fields is fine but changing their types is not.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // Unbound before anything else binds an index buffer, which would otherwise be recorded into
  // this vertex array.
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(data.indices.size());
}

void SceneRenderer::Release(Geometry& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  // Zeroed ids make a repeated Release harmless and let Upload create fresh buffers.
  g = Geometry{};
}

bool SceneRenderer::Init(std::string* error) {
  // The plain variant proves the shaders build; the others follow on first use.
  if (!Variant(0, false, false, false)) {
    if (error) *error = programError_;
    return false;
  }
  depthProgram_ = BuildProgram(kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  depthModel_ = glGetUniformLocation(depthProgram_, "uModel");
  depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  skyProgram_ = BuildProgram(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  skyRotation_ = glGetUniformLocation(skyProgram_, "uRotation");
  for (int i = 0; i < kPrimitiveTypeCount; ++i) {
    const MeshData& data = PrimitiveGeometry(static_cast<PrimitiveType>(i));
    Upload(primitives_[i], data);
    float r = 0;
    for (const MeshVertex& v : data.vertices) r = std::max(r, glm::length(v.position));
    primitiveRadius_[i] = r;
  }
  return true;
}

SceneRenderer::Program* SceneRenderer::Variant(int fogMode, bool textured, bool shadowed, bool point) {
  Program& p = programs_[fogMode * 8 + (textured ? 1 : 0) + (shadowed ? 2 : 0) + (point ? 4 : 0)];
  // In a scene with a point light (a muzzle flash) the flash-lit twin is built with its plain
  // one, while the scene starts, not at the first shot; elsewhere (menus) never: each program
  // costs the software driver about a megabyte.
  const Program& twin = programs_[fogMode * 8 + (textured ? 1 : 0) + (shadowed ? 2 : 0) + 4];
  if (!point && pointTwins_ && !twin.id && !twin.failed) Variant(fogMode, textured, shadowed, true);
  if (p.id) return &p;
  if (p.failed) return nullptr;
  const std::string defines = "#define FOG " + std::to_string(fogMode) + "\n#define TEX " + (textured ? "1" : "0") +
                              "\n#define SHADOW " + (shadowed ? "1" : "0") + "\n#define POINT " + (point ? "1" : "0") +
                              "\n";
  const std::string vertex = defines + kVertex, fragment = defines + kFragment;
  p.id = BuildProgram(vertex.c_str(), fragment.c_str(), &programError_);
  if (!p.id) {
    p.failed = true;
    return nullptr;
  }
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.uModel = at("uModel");
  p.uNormal = at("uNormal");
  p.uView = at("uView");
  p.uViewProj = at("uViewProj");
  p.uColor = at("uColor");
  p.uFlags = at("uFlags");
  p.uLightDir = at("uLightDir");
  p.uLightColor = at("uLightColor");
  p.uAmbient = at("uAmbient");
  p.uFog = at("uFog");
  p.uFogColor = at("uFogColor");
  p.uScale = at("uScale");
  p.uTile = at("uTile");
  p.uShadowMatrix = at("uShadowMatrix");
  p.uPointPos = at("uPointPos");
  p.uPointColor = at("uPointColor");
  p.uTexture = at("uTexture");
  p.uShadowMap = at("uShadowMap");
  p.uShadowFade = at("uShadowFade");
  glUseProgram(p.id);
  if (p.uTexture >= 0) glUniform1i(p.uTexture, 0);
  if (p.uShadowMap >= 0) glUniform1i(p.uShadowMap, 1);
  return &p;
}

void SceneRenderer::Shutdown() {
  for (Geometry& g : primitives_) Release(g);
  for (auto& [id, entry] : meshes_) Release(entry.geometry);
  meshes_.clear();
  for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.id);
  textures_.clear();
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    p = Program{};
  }
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  depthProgram_ = skyProgram_ = 0;
  Release(skyDome_);
  for (GLuint* fbo : {&shadowFbo_, &staticFbo_})
    if (*fbo) glDeleteFramebuffers(1, fbo);
  for (GLuint* texture : {&shadowTexture_, &staticTexture_})
    if (*texture) glDeleteTextures(1, texture);
  shadowFbo_ = shadowTexture_ = staticFbo_ = staticTexture_ = 0;
  shadowSize_ = 0;
  ReleaseSceneTarget();
}

GLuint SceneRenderer::TextureOf(const Texture& texture) {
  TextureEntry& e = textures_[texture.id()];
  if (!e.id) {
    glGenTextures(1, &e.id);
    // Tiled across walls and floors by world size.
    UploadMipmappedRgba(e.id, texture.width(), texture.height(), texture.pixels().data(), GL_REPEAT);
  }
  e.lastUsed = frame_;
  return e.id;
}

// Returns the cached buffers of a content mesh, uploading again when the revision differs or there
// are none yet. The pointer stays valid while other meshes are added, since unordered_map does not
// move its elements; it ends when the entry is erased.
const SceneRenderer::Geometry* SceneRenderer::MeshGeometry(uint64_t id, int revision, const MeshData& data,
                                                           glm::vec3* centre, float* radius) {
  MeshEntry& e = meshes_[id];
  if (e.revision != revision || !e.geometry.vao) {
    Upload(e.geometry, data);
    e.revision = revision;
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    glm::vec3 lo(0.f), hi(0.f);
    if (!data.vertices.empty()) lo = hi = data.vertices[0].position;
    for (const MeshVertex& v : data.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    e.centre = (lo + hi) * 0.5f;
    // Half the box diagonal, which reaches all corners: a box from (0,0,0) to (2,2,2) gets centre
    // (1,1,1) and radius about 1.73.
    e.radius = glm::length(hi - lo) * 0.5f;
  }
  // Stamped while collecting, before culling, so a mesh that is merely off screen keeps its
  // buffers.
  e.lastUsed = frame_;
  *centre = e.centre;
  *radius = e.radius;
  return &e.geometry;
}

void SceneRenderer::Collect(Runtime& runtime) {
  items_.clear();
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return;
  for (const MeshRenderer* r : world->Renderers()) {
    const GameObject& obj = r->gameObject();
    if (obj.pendingDestroy() || !obj.activeInHierarchy()) continue;
    const glm::mat4 model = r->transform().LocalToWorld();
    if (!Finite(model)) continue;
    const uint32_t layerBit = obj.layer >= 0 && obj.layer < 32 ? (1u << obj.layer) : 0u;
    const GLuint texture = r->texture ? TextureOf(*r->texture) : 0;
    const float tile = std::isfinite(r->textureTile) && r->textureTile > 0.01f ? r->textureTile : 1.f;
    auto push = [&](const Geometry* g, const glm::mat4& m, glm::vec4 color, glm::vec3 localCentre, float radius) {
      if (!g || !g->count) return;
      items_.push_back({g, m, color, glm::vec3(m * glm::vec4(localCentre, 1.f)), radius * MaxScale(m), layerBit,
                        r->unlit, r->fog, r->castShadows && !r->unlit && !r->viewModel, r->viewModel, r->isStatic, texture, tile});
    };
    if (const Mesh* mesh = r->mesh.get()) {
      for (const MeshPart& part : mesh->parts) {
        const int p = static_cast<int>(part.primitive);
        if (p < 0 || p >= kPrimitiveTypeCount) continue;
        push(&primitives_[p], model * part.local, r->color * part.color, glm::vec3(0.f), primitiveRadius_[p]);
      }
      if (!mesh->triangles.indices.empty()) {
        glm::vec3 c;
        float radius;
        const Geometry* g = MeshGeometry(mesh->id(), mesh->revision, mesh->triangles, &c, &radius);
        push(g, model, r->color, c, radius);
      }
    } else {
      const int p = static_cast<int>(r->primitive);
      if (p >= 0 && p < kPrimitiveTypeCount)
        push(&primitives_[p], model, r->color, glm::vec3(0.f), primitiveRadius_[p]);
    }
  }
}

void SceneRenderer::DrawItems(const std::vector<const Item*>& items, bool blended, int fogMode, bool shadowed,
                              bool point) {
  if (items.empty()) return;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  const Geometry* bound = nullptr;
  const Program* program = nullptr;
  GLuint boundTexture = 0;
  bool mirrored = false;
  glFrontFace(GL_CW);
  for (const Item* it : items) {
    // The costly per-fragment parts only where they can change a pixel: a software rasteriser
    // runs a lookup for every fragment of a draw, even where a branch would skip it. Shadows
    // are gone beyond the fade distance and never fall on unlit or held parts; the flash
    // reaches no further than its range. The camera-to-sphere distance bounds the view depth
    // from below, so the cheaper variant draws the same pixels.
    const float nearest = glm::length(it->centre - pass_.eye) - it->radius;
    const bool lit = !it->unlit;
    const bool shade = shadowed && lit && !it->viewModel && nearest < pass_.shadowFade.y;
    const bool flash = point && lit && glm::length(it->centre - glm::vec3(pass_.pointPos)) - it->radius < pass_.pointRange;
    Program* want = Variant(fogMode, it->texture != 0, shade, flash);
    if (!want) continue;
    if (want != program) {
      program = want;
      glUseProgram(want->id);
      if (want->uniformsFor != passSerial_) {
        want->uniformsFor = passSerial_;
        glUniformMatrix4fv(want->uView, 1, GL_FALSE, glm::value_ptr(pass_.view));
        glUniformMatrix4fv(want->uViewProj, 1, GL_FALSE, glm::value_ptr(pass_.viewProj));
        glUniformMatrix4fv(want->uShadowMatrix, 1, GL_FALSE, glm::value_ptr(pass_.shadowMatrix));
        glUniform3fv(want->uLightDir, 1, glm::value_ptr(pass_.lightDir));
        glUniform3fv(want->uLightColor, 1, glm::value_ptr(pass_.lightColor));
        glUniform3fv(want->uAmbient, 1, glm::value_ptr(pass_.ambient));
        glUniform3fv(want->uFog, 1, glm::value_ptr(pass_.fog));
        glUniform3fv(want->uFogColor, 1, glm::value_ptr(pass_.fogColor));
        glUniform4fv(want->uPointPos, 1, glm::value_ptr(pass_.pointPos));
        glUniform3fv(want->uPointColor, 1, glm::value_ptr(pass_.pointColor));
        glUniform2fv(want->uShadowFade, 1, glm::value_ptr(pass_.shadowFade));
      }
    }
    if (it->geometry != bound) {
      glBindVertexArray(it->geometry->vao);
      bound = it->geometry;
    }
    if (it->texture && it->texture != boundTexture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, it->texture);
      boundTexture = it->texture;
    }
    const glm::mat3 m3(it->model);
    // A mirroring scale turns the winding inside out.
    const bool mirror = glm::determinant(m3) < 0;
    if (mirror != mirrored) {
      glFrontFace(mirror ? GL_CCW : GL_CW);
      mirrored = mirror;
    }
    const glm::mat3 normal = glm::transpose(glm::inverse(m3));
    glUniformMatrix4fv(program->uModel, 1, GL_FALSE, glm::value_ptr(it->model));
    glUniformMatrix3fv(program->uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(program->uColor, 1, glm::value_ptr(it->color));
    glUniform1i(program->uFlags, (it->unlit ? 1 : 0) | (it->fog ? 0 : 2) | (it->viewModel ? 4 : 0));
    if (it->texture) {
      glUniform3f(program->uScale, glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2]));
      glUniform1f(program->uTile, it->tile);
    }
    glDrawElements(GL_TRIANGLES, it->geometry->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// A depth texture the sun's view draws into, in a framebuffer of its own.
bool SceneRenderer::MakeShadowTarget(GLuint* fbo, GLuint* texture, int resolution, bool compare) {
  if (!*texture) glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  // Sixteen bits: steps of 2 mm over the sun's 120-unit reach, far finer than the normal push
  // that keeps faces from shadowing themselves, at half the memory of 24 (stored in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (compare) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!*fbo) glGenFramebuffers(1, fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Draws the casters that pass `wanted` into the bound shadow target; their count.
int SceneRenderer::DrawCasters(const glm::mat4& lightViewProj, int resolution, bool clear, bool statics) {
  glViewport(0, 0, resolution, resolution);
  glDepthMask(GL_TRUE);
  if (clear) {
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The outermost texels stay clear, so whatever lies outside the box reads them and is lit.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, resolution - 2, resolution - 2);
  // Only the faces turned from the sun: half the raster work for the closed blocks the art is
  // built of, and lit faces are never compared against their own depth. The sun's view does not
  // mirror as the camera's does, so outward faces wind counter-clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CCW);
  bool mirrored = false;
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.f, 2.f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  const Frustum frustum(lightViewProj);
  const Geometry* bound = nullptr;
  int drawn = 0;
  for (const Item& it : items_) {
    if (!it.castShadows || it.isStatic != statics || it.color.a < 0.999f || !frustum.Sees(it.centre, it.radius)) continue;
    // Small moving parts (hands, sights, straps) cast next to nothing and cost a draw each.
    if (!statics && it.radius < kSmallestCaster) continue;
    if (it.geometry != bound) {
      glBindVertexArray(it.geometry->vao);
      bound = it.geometry;
    }
    const bool mirror = glm::determinant(glm::mat3(it.model)) < 0;
    if (mirror != mirrored) {
      glFrontFace(mirror ? GL_CW : GL_CCW);
      mirrored = mirror;
    }
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(it.model));
    glDrawElements(GL_TRIANGLES, it.geometry->count, GL_UNSIGNED_INT, nullptr);
    ++drawn;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  return drawn;
}

bool SceneRenderer::ShadowPass(const glm::vec3& focus, const glm::vec3& lightDir, int resolution, float halfWidth,
                               bool soft) {
  if (!depthProgram_) return false;
  if (shadowSize_ != resolution) {
    const bool ok = MakeShadowTarget(&shadowFbo_, &shadowTexture_, resolution, true) &&
                    MakeShadowTarget(&staticFbo_, &staticTexture_, resolution, false);
    shadowSize_ = ok ? resolution : -1;
    staticKey_ = glm::vec4(std::nanf(""));
    shadowSoft_ = -1;
  }
  if (shadowSize_ != resolution) return false;
  if (shadowSoft_ != (soft ? 1 : 0)) {
    // Linear filtering of a compare texture blends the four nearest results: the 2x2 PCF.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, soft ? GL_LINEAR : GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    shadowSoft_ = soft ? 1 : 0;
  }

  // The sun's box follows the focus in coarse steps (an eighth of its width), so the walls and
  // floors, which never move, are drawn into it only when it steps or they change; each frame
  // copies that layer and adds what moves. Steps are whole texels, so edges stand still.
  const float depthReach = 60.f;
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0.f), lightDir, up);
  glm::vec3 c = glm::vec3(lightView * glm::vec4(focus, 1.f));
  const float texel = 2.f * halfWidth / static_cast<float>(resolution);
  const float step = std::max(texel, std::floor(halfWidth * 0.25f / texel) * texel);
  c.x = std::floor(c.x / step) * step;
  c.y = std::floor(c.y / step) * step;
  c.z = std::floor(c.z / step) * step;
  const glm::mat4 proj =
      glm::ortho(c.x - halfWidth, c.x + halfWidth, c.y - halfWidth, c.y + halfWidth, -c.z - depthReach, -c.z + depthReach);
  const glm::mat4 lightViewProj = proj * lightView;
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.f), glm::vec3(0.5f));
  pass_.shadowMatrix = toTexture * lightViewProj;

  // What the static layer was drawn for: the box, and the static casters (how many, where).
  glm::vec4 key(c, 0.f);
  glm::vec3 sum(0.f);
  int statics = 0;
  for (const Item& it : items_)
    if (it.isStatic && it.castShadows) {
      sum += it.centre;
      ++statics;
    }
  key.w = static_cast<float>(statics) + glm::dot(sum, glm::vec3(0.37f, 0.61f, 0.83f)) * 1e-3f;
  const bool stale = !(key == staticKey_) || glm::vec3(lightDir) != staticLight_;
  if (stale) {
    glBindFramebuffer(GL_FRAMEBUFFER, staticFbo_);
    stats_.shadowCasters += DrawCasters(lightViewProj, resolution, true, true);
    staticKey_ = key;
    staticLight_ = lightDir;
    ++stats_.shadowStaticRedraws;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  glBlitFramebuffer(0, 0, resolution, resolution, 0, 0, resolution, resolution, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  stats_.shadowCasters += DrawCasters(lightViewProj, resolution, false, false);
  return true;
}

void SceneRenderer::DrawSky(const glm::mat4& view, const glm::mat4& proj, const glm::vec3& horizon,
                            const glm::vec3& zenith, const glm::vec3& lightDir, const glm::vec3& sunColor) {
  if (!skyProgram_) return;
  const glm::mat3 key(horizon, zenith, lightDir + sunColor * 7.f);
  if (!skyDome_.vao || key != skyKey_) {
    Upload(skyDome_, SkyDome(horizon, zenith, lightDir, sunColor));
    skyKey_ = key;
  }
  const glm::mat4 rotation = proj * glm::mat4(glm::mat3(view));
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(skyRotation_, 1, GL_FALSE, glm::value_ptr(rotation));
  glBindVertexArray(skyDome_.vao);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, skyDome_.count, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void SceneRenderer::SetRenderScale(float scale) {
  renderScale_ = std::isnan(scale) ? 1.f : std::clamp(scale, 0.5f, 1.f);
  if (renderScale_ >= 1.f) ReleaseSceneTarget();
}

void SceneRenderer::ReleaseSceneTarget() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  for (GLuint* rb : {&sceneColor_, &sceneDepth_})
    if (*rb) glDeleteRenderbuffers(1, rb);
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
  sceneW_ = sceneH_ = 0;
}

// The scaled world's colour and depth, remade when the frame's size changes.
bool SceneRenderer::SceneTarget(int width, int height) {
  if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return true;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) ReleaseSceneTarget();
  sceneW_ = ok ? width : 0;
  sceneH_ = ok ? height : 0;
  return ok;
}

void SceneRenderer::Render(Runtime& runtime, int width, int height) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
  const bool scaled = (w < width || h < height) && !Camera::AllInDrawOrder(runtime).empty();
  if (!scaled || !SceneTarget(w, h)) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    DrawWorld(runtime, width, height);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  DrawWorld(runtime, w, h);
  // Scaled up, filtered: the UI drawn over it stays sharp at the frame's own size.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, width, height);
}

void SceneRenderer::DrawWorld(Runtime& runtime, int width, int height) {
  ++frame_;
  stats_ = Stats{};
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const std::vector<Camera*> cameras = Camera::AllInDrawOrder(runtime);
  // The first camera's own clear covers the frame; only without one is black needed.
  if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::SolidColor) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Init built the plain variant (and failed without it); the others follow on first use.
  if (cameras.empty() || !depthProgram_) return;

  Collect(runtime);
  pointTwins_ = false;
  if (const RenderWorld* world = runtime.FindService<RenderWorld>())
    for (const Light* l : world->Lights())
      if (l->type == LightType::Point) {
        pointTwins_ = true;
        break;
      }
  const RenderEnvironment env = RenderSettings::Current(runtime);
  const Light* sun = Light::Main(runtime);
  const glm::vec3 lightDir = sun ? sun->Direction() : glm::vec3(0.f, -1.f, 0.f);
  const glm::vec3 lightColor = sun ? sun->color * std::max(sun->intensity, 0.f) : glm::vec3(0.f);
  const int fogMode = env.fog ? std::clamp(1 + static_cast<int>(env.fogMode), 1, kFogModes - 1) : 0;
  // A scene under another fog (a level after the menu, the menu after a level) lets the
  // programs of the old one go: each holds about a megabyte of the driver's compiled code, and
  // a scene keeps its fog.
  if (fogMode != programsFog_) {
    for (int i = 0; i < kVariants; ++i)
      if (i / 8 != fogMode && programs_[i].id) {
        glDeleteProgram(programs_[i].id);
        programs_[i] = Program{};
      }
    programsFog_ = fogMode;
  }
  pass_.lightDir = lightDir;
  pass_.lightColor = lightColor;
  pass_.ambient = env.ambientLight;
  pass_.fog = glm::vec3(env.fogDensity, env.fogStartDistance, env.fogEndDistance);
  pass_.fogColor = env.fogColor;
  pass_.pointPos = glm::vec4(0.f);
  pass_.pointColor = glm::vec3(0.f);
  const Light* pointLight = Light::MainPoint(runtime);
  const bool point = pointLight != nullptr;
  if (pointLight) {
    pass_.pointPos = glm::vec4(pointLight->transform().position(), 1.f / (pointLight->range * pointLight->range));
    pass_.pointRange = std::abs(pointLight->range);
    pass_.pointColor = pointLight->color * pointLight->intensity;
  }

  // The sun's shadows, around where the main camera (or else the first) looks.
  bool shadowed = false;
  if (sun && sun->intensity > 0.f && env.shadowResolution > 0) {
    const Camera* eye = Camera::Main(runtime);
    if (!eye) eye = cameras.front();
    const float half = std::clamp(env.shadowDistance, 4.f, 200.f);
    const glm::vec3 focus = eye->transform().position() + eye->transform().forward() * (half * 0.6f);
    shadowed = ShadowPass(focus, lightDir, std::clamp(env.shadowResolution, 256, 2048), half, env.softShadows);
    // Full strength to half the box's width, gone by the box's reach ahead of the eye.
    pass_.shadowFade = glm::vec2(1.f / (half * 0.5f), half * 1.1f);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  std::vector<bool> seen(items_.size(), false);
  std::vector<const Item*> held, heldBlended;
  for (const Camera* cam : cameras) {
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
      const glm::vec4 c = glm::clamp(cam->backgroundColor, glm::vec4(0.f), glm::vec4(1.f));
      glClearColor(c.r, c.g, c.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == CameraClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    const glm::mat4 view = cam->ViewMatrix();
    const glm::mat4 proj = cam->ProjectionMatrix(aspect);
    const glm::mat4 viewProj = proj * view;
    const glm::vec3 camPos = cam->transform().position();
    const Frustum frustum(viewProj);
    pass_.view = view;
    pass_.viewProj = viewProj;
    pass_.eye = camPos;
    ++passSerial_;

    opaque_.clear();
    blended_.clear();
    held.clear();
    heldBlended.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (!(it.layerBit & cam->cullingMask) || !frustum.Sees(it.centre, it.radius)) continue;
      seen[i] = true;
      const bool blend = it.color.a < 0.999f;
      if (it.viewModel)
        (blend ? heldBlended : held).push_back(&it);
      else
        (blend ? blended_ : opaque_).push_back(&it);
    }
    // Opaque parts near to far, so the depth test rejects what they hide before shading it
    // (shading, not state changes, is what a software rasteriser pays for); blended parts far
    // to near.
    auto nearFirst = [&](const Item* a, const Item* b) {
      return glm::dot(a->centre - camPos, a->centre - camPos) < glm::dot(b->centre - camPos, b->centre - camPos);
    };
    auto farFirst = [&](const Item* a, const Item* b) { return nearFirst(b, a); };
    std::sort(opaque_.begin(), opaque_.end(), nearFirst);
    std::sort(blended_.begin(), blended_.end(), farFirst);
    std::sort(held.begin(), held.end(), nearFirst);
    std::sort(heldBlended.begin(), heldBlended.end(), farFirst);
    // The world keeps the far part of the depth range, the held weapon the near sliver: drawn
    // last, it is never hidden by a wall it is pushed into, yet sorts within itself.
    const bool holds = !held.empty() || !heldBlended.empty();
    if (holds) SetDepthRange(kHeldDepth, 1.f);
    DrawItems(opaque_, false, fogMode, shadowed, point);
    if (env.sky && cam->clearFlags == CameraClearFlags::SolidColor)
      DrawSky(view, proj, env.fogColor, env.skyColor, lightDir, lightColor);
    DrawItems(blended_, true, fogMode, shadowed, point);
    if (holds) {
      SetDepthRange(0.f, kHeldDepth);
      DrawItems(held, false, fogMode, shadowed, point);
      DrawItems(heldBlended, true, fogMode, shadowed, point);
      SetDepthRange(0.f, 1.f);
    }
  }
  stats_.culled = static_cast<int>(std::count(seen.begin(), seen.end(), false));
  glBindVertexArray(0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

  // Meshes and textures nobody drew for ten seconds give their memory back.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      Release(it->second.geometry);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.meshesCached = static_cast<int>(meshes_.size());
  stats_.texturesCached = static_cast<int>(textures_.size());
}

}  // namespace bk::sdl
