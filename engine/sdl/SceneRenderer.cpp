// The 3D pass.
#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace bk::sdl {
namespace {

// Lighting runs per vertex: the art is low-poly with flat faces, where that is exact, and a
// software rasteriser pays for every fragment instruction. Fog reads the view depth, which
// interpolates exactly across even a huge floor quad.
// uFlags: 1 = unlit, 2 = no fog.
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
out vec4 vColor;
out float vDepth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = uColor * aColor;
  vec3 light = vec3(1.0);
  if ((uFlags & 1) == 0) {
    float lambert = max(dot(normalize(uNormal * aNormal), -uLightDir), 0.0);
    light = uAmbient + uLightColor * lambert;
  }
  vColor = vec4(base.rgb * light, base.a);
  vDepth = (uFlags & 2) == 0 ? -(uView * world).z : 0.0;
  gl_Position = uViewProj * world;
}
)";

// One fragment program per fog mode (FOG 0 none, 1 linear, 2 exp, 3 exp squared), so none
// branches. uFog: density, start, end.
constexpr const char* kFragment = R"(
in vec4 vColor;
in float vDepth;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if FOG == 0
  fragColor = vColor;
#else
#if FOG == 1
  float f = (uFog.z - vDepth) / max(uFog.z - uFog.y, 0.0001);
#elif FOG == 2
  float f = exp(-uFog.x * vDepth);
#else
  float e = uFog.x * vDepth;
  float f = exp(-e * e);
#endif
  fragColor = vec4(mix(uFogColor, vColor.rgb, clamp(f, 0.0, 1.0)), vColor.a);
#endif
}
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

// NaN compares false with everything: such an item would pass the frustum test and break the
// strict ordering that the sorts in Render rely on. Collect drops the renderer instead.
bool Finite(const glm::mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (!std::isfinite(m[c][r])) return false;
  return true;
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

// Builds one program per fog mode, with the array index equal to the FOG value, then uploads the
// primitives and measures them for culling.
bool SceneRenderer::Init(std::string* error) {
  for (int mode = 0; mode < kFogModes; ++mode) {
    // The define goes in front of the body, and BuildProgram puts the GLSL header before both,
    // because #version has to come first.
    const std::string fragment = "#define FOG " + std::to_string(mode) + "\n" + kFragment;
    Program& p = programs_[mode];
    p.id = BuildProgram(kVertex, fragment.c_str(), error);
    if (!p.id) return false;
    // Uniforms a variant does not use, such as uFog with FOG 0, get location -1, and GL ignores
    // writes to that. Render can therefore set the same list for each mode.
    p.uModel = glGetUniformLocation(p.id, "uModel");
    p.uNormal = glGetUniformLocation(p.id, "uNormal");
    p.uView = glGetUniformLocation(p.id, "uView");
    p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
    p.uColor = glGetUniformLocation(p.id, "uColor");
    p.uFlags = glGetUniformLocation(p.id, "uFlags");
    p.uLightDir = glGetUniformLocation(p.id, "uLightDir");
    p.uLightColor = glGetUniformLocation(p.id, "uLightColor");
    p.uAmbient = glGetUniformLocation(p.id, "uAmbient");
    p.uFog = glGetUniformLocation(p.id, "uFog");
    p.uFogColor = glGetUniformLocation(p.id, "uFogColor");
  }
  for (int i = 0; i < kPrimitiveTypeCount; ++i) {
    const MeshData& data = PrimitiveGeometry(static_cast<PrimitiveType>(i));
    Upload(primitives_[i], data);
    float r = 0;
    // Measured from the origin, not from the middle of the vertices, because Collect passes a zero
    // centre for primitives.
    for (const MeshVertex& v : data.vertices) r = std::max(r, glm::length(v.position));
    primitiveRadius_[i] = r;
  }
  return true;
}

void SceneRenderer::Shutdown() {
  for (Geometry& g : primitives_) Release(g);
  for (auto& [id, entry] : meshes_) Release(entry.geometry);
  meshes_.clear();
  for (Program& p : programs_) {
    if (p.id) glDeleteProgram(p.id);
    p = Program{};
  }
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

// Flattens the active renderers into items_ once per frame, and each camera then filters that one
// list. A renderer with a mesh gives one item per primitive part plus one for its triangles;
// without a mesh it gives its single primitive.
void SceneRenderer::Collect(Runtime& runtime) {
  items_.clear();
  const RenderWorld* world = runtime.FindService<RenderWorld>();
  if (!world) return;
  for (const MeshRenderer* r : world->Renderers()) {
    const GameObject& obj = r->gameObject();
    if (obj.pendingDestroy() || !obj.activeInHierarchy()) continue;
    const glm::mat4 model = r->transform().LocalToWorld();
    if (!Finite(model)) continue;
    // Layer 5 becomes bit 32. A layer outside 0..31 gets no bit, so it matches no culling mask and
    // is not drawn; shifting by such a value would be undefined.
    const uint32_t layerBit = obj.layer >= 0 && obj.layer < 32 ? (1u << obj.layer) : 0u;
    // Moves the local sphere into world space with the same matrix the part is drawn with.
    // Geometry without indices is skipped.
    auto push = [&](const Geometry* g, const glm::mat4& m, glm::vec4 color, glm::vec3 localCentre, float radius) {
      if (!g || !g->count) return;
      items_.push_back({g, m, color, glm::vec3(m * glm::vec4(localCentre, 1.f)), radius * MaxScale(m), layerBit,
                        r->unlit, r->fog});
    };
    if (const Mesh* mesh = r->mesh.get()) {
      for (const MeshPart& part : mesh->parts) {
        const int p = static_cast<int>(part.primitive);
        // Guards the array lookups below against a primitive value out of range; the other parts
        // of the mesh are still drawn.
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

// Draws one sorted list with the program Render has already bound, keeping the order it is given.
// Item pointers must stay valid throughout, so items_ may not grow between sorting and drawing.
void SceneRenderer::DrawItems(const Program& program, const std::vector<const Item*>& items, bool blended) {
  if (items.empty()) return;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended parts are still tested against the opaque depth but write none, so one transparent
    // part does not cut out another.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  const Geometry* bound = nullptr;
  bool mirrored = false;
  // Clockwise is the front for unmirrored models. This matches mirrored starting as false, so the
  // state is touched again just when the sign of the determinant changes.
  glFrontFace(GL_CW);
  for (const Item* it : items) {
    if (it->geometry != bound) {
      glBindVertexArray(it->geometry->vao);
      bound = it->geometry;
    }
    const glm::mat3 m3(it->model);
    // A mirroring scale turns the winding inside out.
    const bool mirror = glm::determinant(m3) < 0;
    if (mirror != mirrored) {
      glFrontFace(mirror ? GL_CCW : GL_CW);
      mirrored = mirror;
    }
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; the
    // model matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(m3));
    glUniformMatrix4fv(program.uModel, 1, GL_FALSE, glm::value_ptr(it->model));
    glUniformMatrix3fv(program.uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(program.uColor, 1, glm::value_ptr(it->color));
    // The bits are those kVertex tests: lit with fog gives 0, unlit with fog 1, lit without fog 2,
    // unlit without fog 3.
    glUniform1i(program.uFlags, (it->unlit ? 1 : 0) | (it->fog ? 0 : 2));
    glDrawElements(GL_TRIANGLES, it->geometry->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glFrontFace(GL_CW);
  // glClear obeys the depth mask, so with writes left off the next camera could not clear its
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Collects the items once, sets the light and fog uniforms shared by all cameras, then lets each
// camera clear, cull, sort and draw in turn. Needs the GL context current. Stats start again at
// each call, and the frame counter advances even when nothing is drawn.
void SceneRenderer::Render(Runtime& runtime, int width, int height) {
  ++frame_;
  stats_ = Stats{};
  glViewport(0, 0, width, height);
  // The clears below skip the depth buffer if earlier drawing left depth writes off.
  glDepthMask(GL_TRUE);
  const std::vector<Camera*> cameras = Camera::AllInDrawOrder(runtime);
  // The first camera's own clear covers the frame; only without one is black needed.
  if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::SolidColor) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (cameras.empty() || !programs_[0].id) return;

  Collect(runtime);
  const RenderEnvironment env = RenderSettings::Current(runtime);
  const Light* sun = Light::Main(runtime);
  // Without a sun the direction still has to be a usable vector, but the black colour leaves
  // ambient light alone.
  const glm::vec3 lightDir = sun ? sun->Direction() : glm::vec3(0.f, -1.f, 0.f);
  const glm::vec3 lightColor = sun ? sun->color * std::max(sun->intensity, 0.f) : glm::vec3(0.f);
  // Program 0 is no fog, so the enum is shifted by one: value 1 picks program 2, exponential. The
  // clamp keeps an unexpected value inside programs_.
  const int fogMode = env.fog ? std::clamp(1 + static_cast<int>(env.fogMode), 1, kFogModes - 1) : 0;
  const Program& program = programs_[fogMode];

  glUseProgram(program.id);
  glUniform3fv(program.uLightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(program.uLightColor, 1, glm::value_ptr(lightColor));
  glUniform3fv(program.uAmbient, 1, glm::value_ptr(env.ambientLight));
  glUniform3f(program.uFog, env.fogDensity, env.fogStartDistance, env.fogEndDistance);
  glUniform3fv(program.uFogColor, 1, glm::value_ptr(env.fogColor));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  // One flag per item across all cameras. An item counts as culled if no camera drew it, whether
  // its position or its layer kept it out.
  std::vector<bool> seen(items_.size(), false);
  for (const Camera* cam : cameras) {
    if (cam->clearFlags == CameraClearFlags::SolidColor) {
      const glm::vec4 c = glm::clamp(cam->backgroundColor, glm::vec4(0.f), glm::vec4(1.f));
      glClearColor(c.r, c.g, c.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam->clearFlags == CameraClearFlags::DepthOnly) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    // A window of 1280 by 720 gives about 1.78; zero height falls back to 1 instead of dividing by
    // zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    const glm::mat4 view = cam->ViewMatrix();
    const glm::mat4 viewProj = cam->ProjectionMatrix(aspect) * view;
    const glm::vec3 camPos = cam->transform().position();
    const Frustum frustum(viewProj);
    glUniformMatrix4fv(program.uView, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));

    opaque_.clear();
    blended_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      // The layer test comes first because it is cheaper than six plane tests.
      if (!(it.layerBit & cam->cullingMask) || !frustum.Sees(it.centre, it.radius)) continue;
      seen[i] = true;
      (it.color.a < 0.999f ? blended_ : opaque_).push_back(&it);
    }
    // Opaque parts near to far, so the depth test rejects what they hide before shading it
    // (shading, not state changes, is what a software rasteriser pays for); blended parts far
    // to near.
    std::sort(opaque_.begin(), opaque_.end(), [&](const Item* a, const Item* b) {
      // Squared distances order the same way as distances and save the roots. Sorting uses part
      // centres, so large overlapping blended parts are ordered approximately.
      return glm::dot(a->centre - camPos, a->centre - camPos) < glm::dot(b->centre - camPos, b->centre - camPos);
    });
    std::sort(blended_.begin(), blended_.end(), [&](const Item* a, const Item* b) {
      return glm::dot(a->centre - camPos, a->centre - camPos) > glm::dot(b->centre - camPos, b->centre - camPos);
    });
    // Opaque goes first, so blended parts mix with a finished background and are hidden by nearer
    // solid ones.
    DrawItems(program, opaque_, false);
    DrawItems(program, blended_, true);
  }
  stats_.culled = static_cast<int>(std::count(seen.begin(), seen.end(), false));
  // Leaves culling, depth test and bindings off for whatever draws next into this frame.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);

  // Meshes nobody drew for ten seconds give their buffers back.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // 600 frames is ten seconds at 60 frames a second. Anything in this frame's items_ was stamped
    // with the current frame, so its geometry is not erased here.
    if (frame_ - it->second.lastUsed > 600) {
      Release(it->second.geometry);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.meshesCached = static_cast<int>(meshes_.size());
}

}  // namespace bk::sdl
