// Procedural surface patterns. Each is a light, near-grey pattern multiplied with the
// environment's tint; the renderer counts a texel of 0.89 as neutral, so with means near that
// an environment keeps its colours and a figure its contrast against the wall behind it. Only
// doors, the goal and hazard edges carry colour.
#include "content/Materials.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr int kSize = 128;

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
float Rand(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.f; }

// Value noise that tiles over the texture: `cells` lattice cells across it.
float Noise(float x, float y, int cells, uint32_t seed) {
  const float fx = x / kSize * static_cast<float>(cells), fy = y / kSize * static_cast<float>(cells);
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  const float sx = tx * tx * (3.f - 2.f * tx), sy = ty * ty * (3.f - 2.f * ty);
  auto at = [&](int cx, int cy) { return Rand(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed); };
  const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
// Octaves of noise, 0..1.
float Fbm(float x, float y, int cells, uint32_t seed) {
  return Noise(x, y, cells, seed) * 0.55f + Noise(x, y, cells * 2, seed + 1) * 0.3f +
         Noise(x, y, cells * 4, seed + 2) * 0.15f;
}

glm::vec4 Grey(float v) { return {v, v, v, 1.f}; }

using Painter = glm::vec4 (*)(int x, int y);

// Bricks 32 x 16 texels, half-offset rows, mortar two texels wide.
glm::vec4 Brick(int x, int y) {
  const int row = y / 16;
  const int bx = x + (row % 2) * 16;
  const bool mortar = y % 16 < 2 || bx % 32 < 2;
  const float grain = Fbm(static_cast<float>(x), static_cast<float>(y), 16, 3) * 0.12f;
  if (mortar) return Grey(0.66f + grain * 0.5f);
  const float brick = Rand(bx / 32, row, 7);
  const float v = 0.86f + brick * 0.12f + grain - 0.06f;
  return {v * (1.02f + brick * 0.04f), v * 0.97f, v * 0.93f, 1.f};
}

// Cast concrete: soft blotches, a form seam every 64 texels and the tie holes of the forms.
glm::vec4 Concrete(int x, int y) {
  float v = 0.84f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 11) * 0.16f;
  if (x % 64 == 0 || y % 64 == 0) v -= 0.14f;
  const int hx = (x % 32) - 16, hy = (y % 32) - 16;
  if (hx * hx + hy * hy < 5) v -= 0.22f;
  v += (Rand(x, y, 13) - 0.5f) * 0.05f;
  return Grey(v);
}

// Corrugated sheet: vertical ridges, seams between sheets, rust running down.
glm::vec4 Corrugated(int x, int y) {
  const float ridge = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 6.2831853f / 8.f);
  float v = 0.78f + ridge * 0.2f;
  if (x % 64 < 2) v -= 0.2f;
  const float rust = Noise(static_cast<float>(x), static_cast<float>(y) * 0.25f, 16, 17);
  const float r = std::max(0.f, rust - 0.62f) * 1.6f;
  return {v * (1.f - r * 0.1f), v * (1.f - r * 0.35f), v * (1.f - r * 0.55f), 1.f};
}

// Sandstone blocks: large, uneven courses with worn joints.
glm::vec4 Sandstone(int x, int y) {
  const int row = y / 32;
  const int bx = x + (row % 2) * 24;
  const bool joint = y % 32 < 2 || bx % 48 < 2;
  const float n = Fbm(static_cast<float>(x), static_cast<float>(y), 8, 19);
  if (joint) return Grey(0.7f + n * 0.1f);
  return Grey(0.82f + Rand(bx / 48, row, 23) * 0.1f + n * 0.1f);
}

// Sand: ripples across fine grain.
glm::vec4 Sand(int x, int y) {
  const float ripple = std::sin((static_cast<float>(y) + Noise(static_cast<float>(x), static_cast<float>(y), 4, 29) * 24.f) *
                                6.2831853f / 16.f);
  return Grey(0.86f + ripple * 0.05f + Fbm(static_cast<float>(x), static_cast<float>(y), 16, 31) * 0.08f +
              (Rand(x, y, 37) - 0.5f) * 0.06f);
}

// Asphalt: dark speckle, worn patches and the odd tar-filled crack.
glm::vec4 Asphalt(int x, int y) {
  float v = 0.8f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 41) * 0.14f + (Rand(x, y, 43) - 0.5f) * 0.14f;
  const float crack = Noise(static_cast<float>(x), static_cast<float>(y), 4, 44);
  if (std::abs(crack - 0.5f) < 0.008f) v -= 0.12f;
  return Grey(v);
}

// Floor slabs of 64 texels with dark joints and a worn surface.
glm::vec4 Slabs(int x, int y) {
  float v = 0.84f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 47) * 0.12f + Rand(x / 64, y / 64, 53) * 0.05f;
  if (x % 64 < 2 || y % 64 < 2) v -= 0.2f;
  return Grey(v);
}

// Snow: soft drifts and sparkle.
glm::vec4 Snow(int x, int y) {
  const float v = 0.84f + Fbm(static_cast<float>(x), static_cast<float>(y), 4, 59) * 0.16f;
  const float s = Rand(x, y, 61) > 0.985f ? 0.06f : 0.f;
  return {v + s, v + s, std::min(1.f, v + 0.03f + s), 1.f};
}

// A wooden crate: planks with grain inside a frame and a cross brace.
glm::vec4 Crate(int x, int y) {
  const bool frame = x < 10 || x >= kSize - 10 || y < 10 || y >= kSize - 10;
  const int d = std::abs(x - y);
  const bool brace = d < 7 || std::abs(x + y - kSize) < 7;
  const float grain = Noise(static_cast<float>(x) * 0.2f, static_cast<float>(y) * 3.f, 8, 67);
  float v = 0.78f + grain * 0.16f + Rand(0, y / 16, 71) * 0.06f;
  if (y % 16 == 0) v -= 0.22f;
  if (frame || brace) v = 0.9f + grain * 0.08f;
  if (frame && (x == 10 || x == kSize - 11 || y == 10 || y == kSize - 11)) v = 0.55f;
  return Grey(v);
}

// A steel crate: a panel with ribs, bolts at the corners.
glm::vec4 SteelCrate(int x, int y) {
  float v = 0.82f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 73) * 0.08f;
  const bool edge = x < 6 || x >= kSize - 6 || y < 6 || y >= kSize - 6;
  if (edge) v = 0.96f;
  if ((x % 32) < 3 && !edge) v = 0.7f;
  const int bx = x < 64 ? x - 12 : x - (kSize - 13), by = y < 64 ? y - 12 : y - (kSize - 13);
  if (bx * bx + by * by < 10) v = 1.f;
  return Grey(v);
}

// Sandbags: rounded bags in courses, each darker at its seams.
glm::vec4 Sandbags(int x, int y) {
  const int row = y / 21;
  const int bx = x + (row % 2) * 21;
  const float u = static_cast<float>(bx % 42) / 42.f - 0.5f, w = static_cast<float>(y % 21) / 21.f - 0.5f;
  const float round = 1.f - (u * u * 2.4f + w * w * 2.6f);
  const float v = 0.62f + std::max(0.f, round) * 0.34f + (Rand(x, y, 79) - 0.5f) * 0.06f;
  return Grey(v);
}

// Hazard steel for doors: a riveted plate with black and yellow chevrons at its foot and head
// (the door's own yellow tint shows through the light parts).
glm::vec4 Hazard(int x, int y) {
  float v = 0.86f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 83) * 0.1f;
  if (y < 24 || y >= kSize - 24) {
    if (((x + y) / 12) % 2 == 0) return {0.12f, 0.12f, 0.12f, 1.f};
  } else if (x % 32 == 0) {
    v -= 0.25f;
  }
  if ((y == 28 || y == kSize - 29) && x % 8 < 3) v = 1.f;
  return Grey(v);
}

// Tread plate for ramps: raised diagonal bars in a staggered pattern, yellow edge bands.
glm::vec4 Treadplate(int x, int y) {
  const int cx = x % 16, cy = y % 16;
  const bool flip = ((x / 16) + (y / 16)) % 2 == 0;
  const int along = flip ? cx - cy : cx + cy - 15;
  float v = 0.8f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 89) * 0.06f;
  if (std::abs(along) < 2 && cx > 2 && cx < 14 && cy > 2 && cy < 14) v = 1.f;
  return Grey(v);
}

// Deck tops: concrete with a painted edge band every tile.
glm::vec4 Deck(int x, int y) {
  glm::vec4 c = Concrete(x, y);
  if (y % 64 < 6) return {0.95f, 0.78f, 0.25f, 1.f};
  return c;
}

// The goal pad: a bright ring and arrows on a dark plate.
glm::vec4 Goal(int x, int y) {
  const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r > 40.f && r < 52.f) return {1.f, 1.f, 1.f, 1.f};
  if (r < 14.f) return {1.f, 1.f, 1.f, 1.f};
  if (std::abs(std::abs(dx) - std::abs(dy)) < 4.f && r > 18.f && r < 36.f) return {0.9f, 0.9f, 0.9f, 1.f};
  return Grey(0.45f + (Rand(x, y, 97) - 0.5f) * 0.05f);
}

// Painted steel wall panels for the arena: large panels, a dark kick strip at the foot.
glm::vec4 PaintedSteel(int x, int y) {
  float v = 0.88f + Fbm(static_cast<float>(x), static_cast<float>(y), 8, 101) * 0.08f;
  if (x % 64 < 2 || y % 128 < 2) v = 0.66f;
  if (y > 108) v *= 0.72f;
  if ((x % 64 == 6 || x % 64 == 58) && y % 24 == 12) v = 1.f;
  return Grey(v);
}

struct Pattern {
  const char* name;
  Painter paint;
  bool keepLevel;  // a marking whose dark and light parts are meant as painted
};
const Pattern kPatterns[] = {
    {"brick", Brick, false},           {"concrete", Concrete, false},     {"corrugated", Corrugated, false},
    {"sandstone", Sandstone, false},   {"sand", Sand, false},             {"asphalt", Asphalt, false},
    {"slabs", Slabs, false},           {"snow", Snow, false},             {"crate", Crate, false},
    {"steelcrate", SteelCrate, false}, {"sandbags", Sandbags, false},     {"hazard", Hazard, true},
    {"treadplate", Treadplate, false}, {"deck", Deck, true},              {"goal", Goal, true},
    {"paintedsteel", PaintedSteel, false},
};

// Per environment: wall, cover, floor patterns and their repeats (units).
struct Set {
  const char* wall;
  float wallTile;
  const char* cover;
  float coverTile;
  const char* floor;
  float floorTile;
};
const Set kSets[] = {
    {"sandstone", 4.f, "sandbags", 1.5f, "sand", 6.f},        // desert outpost
    {"brick", 2.5f, "crate", 1.1f, "asphalt", 6.f},           // town at dusk
    {"corrugated", 3.f, "steelcrate", 1.1f, "slabs", 4.f},    // industrial yard
    {"concrete", 4.f, "crate", 1.1f, "snow", 6.f},            // frozen pass
    {"paintedsteel", 3.f, "steelcrate", 1.1f, "slabs", 4.f},  // the team arena
};

}  // namespace

std::shared_ptr<const bk::Texture> SurfaceTexture(const char* name) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const bk::Texture>> made;
  if (!name) return nullptr;
  const std::lock_guard<std::mutex> guard(lock);
  if (auto it = made.find(name); it != made.end()) return it->second;
  for (const Pattern& p : kPatterns) {
    if (std::strcmp(p.name, name) != 0) continue;
    auto t = std::make_shared<bk::Texture>(name, kSize, kSize);
    // Painted, then scaled so the pattern's mean is the renderer's neutral 0.89: on average a
    // surface keeps its tint's brightness. The marked ones (doors, goal, deck edges) keep theirs.
    std::vector<glm::vec4> texels(static_cast<size_t>(kSize * kSize));
    glm::vec3 sum(0.f);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) sum += glm::vec3(texels[static_cast<size_t>(y * kSize + x)] = p.paint(x, y));
    const float mean = glm::dot(sum / static_cast<float>(kSize * kSize), glm::vec3(0.2126f, 0.7152f, 0.0722f));
    const float gain = p.keepLevel || mean <= 0.f ? 1.f : 0.89f / mean;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        glm::vec4 c = texels[static_cast<size_t>(y * kSize + x)];
        t->Set(x, y, {c.r * gain, c.g * gain, c.b * gain, c.a});
      }
    return made[name] = t;
  }
  return nullptr;
}

SurfaceMaterial MaterialFor(int environment, Surface surface) {
  const Set& set = kSets[environment >= 0 && environment <= kArenaMaterials ? environment : 0];
  switch (surface) {
    case Surface::Wall: return {SurfaceTexture(set.wall), set.wallTile};
    case Surface::Cover: return {SurfaceTexture(set.cover), set.coverTile};
    case Surface::Floor: return {SurfaceTexture(set.floor), set.floorTile};
    case Surface::Deck: return {SurfaceTexture("deck"), 4.f};
    case Surface::Ramp: return {SurfaceTexture("treadplate"), 1.f};
    case Surface::Door: return {SurfaceTexture("hazard"), 3.f};
    case Surface::Goal: return {SurfaceTexture("goal"), 3.f};
  }
  return {};
}

void ApplyMaterial(bk::MeshRenderer& renderer, int environment, Surface surface) {
  const SurfaceMaterial m = MaterialFor(environment, surface);
  renderer.texture = m.texture;
  renderer.textureTile = m.tile;
}

}  // namespace content
