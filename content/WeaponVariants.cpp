// The showcase meshes and the generated side-view icons, drawn from a catalogue row's shape.
#include "content/WeaponVariants.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

using S = Stock;
using M = Magazine;
using V = Sight;
using Z = Muzzle;
using P = bk::PrimitiveType;

constexpr glm::vec4 kBlackA{0.12f, 0.12f, 0.13f, 1.f};  // the scope tube

glm::vec4 Shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// One box of the side view, in model units: x along the barrel (forward +), y up, its
// centre and its size; the icon and the mesh both draw from these.
struct Block {
  glm::vec2 centre, size;
  glm::vec4 colour;
  float depth;  // thickness across (mesh only)
  bool round;   // a cylinder along the barrel (barrels, sights, tubes)
  float tilt;   // degrees, about the across axis (grips, curved magazines)
};

std::vector<Block> SideView(const WeaponShape& v, glm::vec4 body) {
  std::vector<Block> out;
  const glm::vec4 metal = Shade(body, 0.45f);
  const float r = v.receiver, h = v.height;
  const float back = -r * 0.5f, front = r * 0.5f;
  out.push_back({{0, 0}, {r, h}, body, 0.09f, false, 0});
  // Barrel and muzzle.
  const float by = h * 0.18f;
  out.push_back({{front + v.barrel * 0.5f, by}, {v.barrel, v.barrelThickness}, metal, v.barrelThickness, true, 0});
  const float tip = front + v.barrel;
  switch (v.muzzle) {
    case Z::Plain: break;
    case Z::Suppressor: out.push_back({{tip + 0.07f, by}, {0.14f, v.barrelThickness * 1.5f}, Shade(metal, 0.7f), 0.06f, true, 0}); break;
    case Z::Brake: out.push_back({{tip + 0.025f, by}, {0.05f, v.barrelThickness * 1.7f}, v.accent, 0.06f, false, 0}); break;
    case Z::Wide: out.push_back({{tip + 0.03f, by}, {0.06f, v.barrelThickness * 2.0f}, v.accent, v.barrelThickness * 2.f, true, 0}); break;
    case Z::Bow:
      // Limbs spread across the front (wide in the model, a swept bar in the side view), and the string.
      out.push_back({{tip - 0.03f, by}, {0.07f, h * 1.1f}, v.accent, 0.12f, false, 0});
      out.push_back({{tip - 0.03f, by + 0.01f}, {0.04f, 0.035f}, v.accent, 0.8f, false, 0});
      out.push_back({{tip - 0.14f, by + 0.01f}, {0.012f, 0.012f}, glm::vec4(0.9f, 0.9f, 0.85f, 1.f), 0.74f, false, 0});
      break;
  }
  // Grip under the back of the receiver.
  out.push_back({{back + r * 0.22f, -h * 0.5f - 0.06f}, {0.06f, 0.14f}, metal, 0.06f, false, -15.f});
  // Magazine ahead of the grip.
  const float mx = back + r * 0.55f;
  switch (v.magazine) {
    case M::None: break;
    case M::Straight: out.push_back({{mx, -h * 0.5f - 0.08f}, {0.06f, 0.16f}, metal, 0.05f, false, 0}); break;
    case M::Curved: out.push_back({{mx + 0.02f, -h * 0.5f - 0.09f}, {0.065f, 0.18f}, metal, 0.05f, false, 18.f}); break;
    case M::Drum: out.push_back({{mx, -h * 0.5f - 0.07f}, {0.16f, 0.15f}, v.accent, 0.1f, false, 0}); break;
    case M::Box: out.push_back({{mx, -h * 0.5f - 0.06f}, {0.14f, 0.12f}, v.accent, 0.09f, false, 0}); break;
    case M::Tube: out.push_back({{front + v.barrel * 0.35f, by - v.barrelThickness}, {v.barrel * 0.7f, v.barrelThickness * 0.8f}, Shade(metal, 0.8f), v.barrelThickness * 0.8f, true, 0}); break;
  }
  // Stock behind the receiver.
  switch (v.stock) {
    case S::None: break;
    case S::Fixed: out.push_back({{back - 0.13f, -h * 0.12f}, {0.26f, h * 0.85f}, Shade(body, 0.75f), 0.07f, false, 0}); break;
    case S::Skeleton:
      out.push_back({{back - 0.12f, h * 0.2f}, {0.24f, 0.035f}, metal, 0.04f, false, 0});
      out.push_back({{back - 0.12f, -h * 0.35f}, {0.24f, 0.035f}, metal, 0.04f, false, 0});
      out.push_back({{back - 0.235f, -h * 0.07f}, {0.035f, h * 0.7f}, v.accent, 0.06f, false, 0});
      break;
    case S::Tube:
      out.push_back({{back - 0.1f, 0}, {0.2f, 0.04f}, metal, 0.04f, true, 0});
      out.push_back({{back - 0.205f, -h * 0.1f}, {0.03f, h * 0.75f}, metal, 0.06f, false, 0});
      break;
  }
  // Sight on top.
  switch (v.sight) {
    case V::None: break;
    case V::Dot: out.push_back({{0.02f, h * 0.5f + 0.03f}, {0.08f, 0.05f}, v.accent, 0.05f, false, 0}); break;
    case V::Long:
      out.push_back({{0.0f, h * 0.5f + 0.05f}, {r * 0.65f, 0.06f}, kBlackA, 0.06f, true, 0});
      out.push_back({{0.0f, h * 0.5f + 0.015f}, {0.04f, 0.03f}, metal, 0.03f, false, 0});
      break;
  }
  // An accent stripe along the receiver.
  out.push_back({{0, h * 0.05f}, {r * 0.8f, h * 0.14f}, v.accent, 0.095f, false, 0});
  return out;
}

float Length(const WeaponShape& v) {
  const float stock = v.stock == S::None ? 0.f : 0.26f;
  return v.receiver + v.barrel + stock + (v.muzzle == Z::Suppressor ? 0.14f : 0.05f);
}

}  // namespace

std::shared_ptr<const bk::Mesh> BuildWeaponShowcaseMesh(const CatalogueEntry& e) {
  const WeaponShape& v = e.shape;
  const glm::vec4 body = e.tint;
  auto mesh = std::make_shared<bk::Mesh>(std::string("showcase ") + e.weaponName);
  // Side view x becomes +Z (the barrel), y stays up; centred on the weapon's middle.
  const float stock = v.stock == S::None ? 0.f : 0.26f;
  const float mid = (v.receiver * 0.5f + v.barrel - (v.receiver * 0.5f + stock)) * 0.5f;
  for (const Block& b : SideView(v, body)) {
    const glm::vec3 at{0.f, b.centre.y, b.centre.x - mid};
    if (b.round)
      mesh->AddPart(P::Cylinder, at, {b.depth, b.size.x * 0.5f, b.size.y}, b.colour, {90.f, 0.f, 0.f});
    else
      mesh->AddPart(P::Box, at, {b.depth, b.size.y, b.size.x}, b.colour, {b.tilt, 0.f, 0.f});
  }
  return mesh;
}

float WeaponModelLength(const CatalogueEntry& e) { return Length(e.shape); }

float WeaponIconWidth(const CatalogueEntry& e) { return std::clamp(Length(e.shape) * 95.f, 50.f, 124.f); }

bk::SpriteId WeaponIcon(bk::Runtime& rt, const CatalogueEntry& e) {
  const WeaponShape& v = e.shape;
  const glm::vec4 body = e.tint;
  auto& lib = rt.Service<bk::SpriteLibrary>();
  const std::string name = std::string("weapon/") + e.weaponName;
  if (bk::SpriteId id = lib.Find(name)) return id;
  constexpr int w = 224, h = 88;  // small: each icon costs its pixels several times over (CPU, texture, mips)
  // Painted the first time it is shown: most of the 38 never are in a run.
  return lib.AddPainted(name, w, h, [v, body] {
    bk::SpriteCanvas c(w, h);
    const std::vector<Block> blocks = SideView(v, body);
    // Fit the side view into the canvas with a margin.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const Block& b : blocks) {
      lo = glm::min(lo, b.centre - b.size * 0.5f);
      hi = glm::max(hi, b.centre + b.size * 0.5f);
    }
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(0.01f));
    const float scale = std::min((w - 16.f) / extent.x, (h - 16.f) / extent.y);
    const glm::vec2 offset = glm::vec2(w, h) * 0.5f - (lo + hi) * 0.5f * glm::vec2(scale, -scale);
    auto toPx = [&](glm::vec2 p) { return glm::vec2(p.x * scale, -p.y * scale) + offset; };
    auto corners = [&](const Block& b, float grow) {
      const float a = glm::radians(-b.tilt);
      const glm::vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
      const glm::vec2 hs = b.size * 0.5f + glm::vec2(grow / scale);
      std::vector<glm::vec2> pts;
      for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        pts.push_back(toPx(b.centre + ax * hs.x * k.x + ay * hs.y * k.y));
      return pts;
    };
    // A light outline first so dark weapons read on dark list entries, then the parts.
    for (const Block& b : blocks) c.FillPolygon(corners(b, 2.f), glm::vec4(1.f, 1.f, 1.f, 0.85f));
    for (const Block& b : blocks) c.FillPolygon(corners(b, 0.f), glm::vec4(glm::vec3(b.colour), 1.f));
    return c.Rgba();
  });
}

}  // namespace content
