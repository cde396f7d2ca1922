// The variant sheet, the showcase meshes and the generated side-view icons.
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

constexpr glm::vec4 kSteelA{0.55f, 0.57f, 0.6f, 1.f};
constexpr glm::vec4 kBlackA{0.12f, 0.12f, 0.13f, 1.f};
constexpr glm::vec4 kCyanA{0.3f, 0.95f, 1.0f, 1.f};
constexpr glm::vec4 kGoldA{0.95f, 0.78f, 0.3f, 1.f};
constexpr glm::vec4 kWoodA{0.5f, 0.32f, 0.16f, 1.f};
constexpr glm::vec4 kLimeA{0.6f, 1.0f, 0.3f, 1.f};
constexpr glm::vec4 kRedA{0.95f, 0.25f, 0.2f, 1.f};
constexpr glm::vec4 kOrangeA{1.0f, 0.6f, 0.15f, 1.f};

// clang-format off
const WeaponVariant kVariants[] = {
  // name               recv  hgt   barrel thick stock        mag           sight    muzzle        accent    rate  reload spread range mag
  {"Dual Pistol",       0.30f,0.14f,0.06f,0.035f,S::None,     M::Straight,  V::None, Z::Plain,     kSteelA,  1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"Pulser",            0.34f,0.16f,0.08f,0.06f, S::None,     M::None,      V::Dot,  Z::Wide,      kCyanA,   1.0f, 1.0f,  1.0f,  1.0f,  0},
  // SMGs: the compact sprayers first, the steadier suppressed and scoped ones later.
  {"smg3",              0.38f,0.15f,0.08f,0.035f,S::None,     M::Straight,  V::None, Z::Plain,     kSteelA,  1.15f,0.9f,  1.25f, 0.85f, 25},
  {"CQ16",              0.42f,0.15f,0.12f,0.035f,S::Tube,     M::Straight,  V::None, Z::Brake,     kBlackA,  1.0f, 1.0f,  1.1f,  0.95f, 30},
  {"mp5_Gauss",         0.46f,0.16f,0.12f,0.04f, S::Fixed,    M::Curved,    V::Dot,  Z::Plain,     kCyanA,   0.95f,1.05f, 0.85f, 1.05f, 30},
  {"Vector_NavyBlue",   0.40f,0.19f,0.06f,0.04f, S::Skeleton, M::Straight,  V::None, Z::Plain,     kSteelA,  1.45f,0.95f, 1.3f,  0.8f,  25},
  {"mp5SD_AcidWash",    0.46f,0.16f,0.22f,0.07f, S::Fixed,    M::Curved,    V::None, Z::Suppressor,kLimeA,   0.9f, 1.1f,  0.8f,  1.0f,  30},
  {"smg",               0.40f,0.15f,0.10f,0.035f,S::Tube,     M::Drum,      V::None, Z::Plain,     kSteelA,  1.05f,1.35f, 1.15f, 0.9f,  50},
  {"mp5SD_Agent",       0.46f,0.16f,0.22f,0.07f, S::Skeleton, M::Curved,    V::Dot,  Z::Suppressor,kBlackA,  0.95f,1.0f,  0.75f, 1.05f, 30},
  {"Vector_Rugged",     0.40f,0.19f,0.10f,0.04f, S::Fixed,    M::Straight,  V::Dot,  Z::Brake,     kBlackA,  1.4f, 0.9f,  1.15f, 0.9f,  33},
  {"mp5SD_Dessert",     0.46f,0.16f,0.24f,0.07f, S::Fixed,    M::Curved,    V::Long, Z::Suppressor,kWoodA,   0.9f, 1.0f,  0.7f,  1.15f, 30},
  {"mp5_Gauss 2",       0.48f,0.17f,0.14f,0.045f,S::Skeleton, M::Drum,      V::Dot,  Z::Brake,     kCyanA,   1.1f, 1.25f, 0.85f, 1.1f,  45},
  {"PDR",               0.36f,0.18f,0.10f,0.04f, S::None,     M::Box,       V::Long, Z::Plain,     kOrangeA, 1.25f,1.1f,  0.9f,  1.0f,  50},
  // ARs: shotguns, the energy rifle, the rifle families, the flamer and the big energy gun.
  {"shotgun",           0.50f,0.15f,0.38f,0.05f, S::Fixed,    M::Tube,      V::None, Z::Plain,     kWoodA,   1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"slugger",           0.44f,0.16f,0.30f,0.06f, S::Skeleton, M::Straight,  V::Dot,  Z::Brake,     kSteelA,  1.6f, 0.85f, 0.75f, 1.3f,  6},
  {"Spas",              0.52f,0.17f,0.36f,0.055f,S::Skeleton, M::Tube,      V::None, Z::Wide,      kBlackA,  1.3f, 1.15f, 1.15f, 0.9f,  9},
  {"blaster",           0.56f,0.20f,0.26f,0.07f, S::Fixed,    M::None,      V::Long, Z::Wide,      kCyanA,   1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"Scarl_Neon",        0.56f,0.17f,0.28f,0.04f, S::Skeleton, M::Straight,  V::Dot,  Z::Brake,     kCyanA,   1.1f, 0.95f, 1.05f, 0.95f, 30},
  {"QK",                0.52f,0.17f,0.24f,0.04f, S::Tube,     M::Curved,    V::None, Z::Plain,     kSteelA,  1.25f,1.0f,  1.2f,  0.85f, 35},
  {"Scarl",             0.56f,0.17f,0.28f,0.04f, S::Skeleton, M::Straight,  V::None, Z::Brake,     kBlackA,  1.0f, 1.0f,  0.95f, 1.0f,  30},
  {"M4A1_hero",         0.54f,0.17f,0.30f,0.04f, S::Tube,     M::Straight,  V::Dot,  Z::Suppressor,kGoldA,   1.05f,0.9f,  0.8f,  1.1f,  30},
  {"Flamer",            0.52f,0.20f,0.28f,0.09f, S::None,     M::Drum,      V::None, Z::Wide,      kOrangeA, 1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"carbine",           0.50f,0.16f,0.34f,0.04f, S::Fixed,    M::Straight,  V::Long, Z::Plain,     kWoodA,   0.75f,1.0f,  0.7f,  1.3f,  20},
  {"Scarl_Militry",     0.58f,0.17f,0.30f,0.045f,S::Skeleton, M::Box,       V::Long, Z::Brake,     kOrangeA, 0.95f,1.2f,  0.85f, 1.15f, 40},
  {"akHero",            0.56f,0.17f,0.32f,0.045f,S::Fixed,    M::Curved,    V::Dot,  Z::Brake,     kRedA,    1.0f, 0.9f,  0.9f,  1.1f,  35},
  {"BFG",               0.66f,0.28f,0.24f,0.12f, S::None,     M::None,      V::None, Z::Wide,      kLimeA,   1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"AK",                0.56f,0.17f,0.30f,0.045f,S::Fixed,    M::Curved,    V::None, Z::Plain,     kWoodA,   1.0f, 1.0f,  1.0f,  1.0f,  0},
  // HMGs.
  {"M64",               0.66f,0.22f,0.44f,0.06f, S::Fixed,    M::Box,       V::Dot,  Z::Brake,     kSteelA,  1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"RPG",               0.80f,0.14f,0.16f,0.13f, S::None,     M::None,      V::Long, Z::Wide,      kBlackA,  1.0f, 1.0f,  1.0f,  1.0f,  0},
  // Snipers: the crossbow, then bolt rifles from light and quick to heavy and slow.
  {"Crossbow",          0.62f,0.12f,0.10f,0.03f, S::Fixed,    M::None,      V::Long, Z::Bow,       kSteelA,  1.0f, 1.0f,  1.0f,  1.0f,  0},
  {"AWP_Dream",         0.62f,0.16f,0.46f,0.04f, S::Fixed,    M::Straight,  V::Long, Z::Brake,     kCyanA,   1.15f,0.9f,  1.0f,  0.9f,  5},
  {"AMRifle",           0.70f,0.18f,0.56f,0.055f,S::Skeleton, M::Box,       V::Long, Z::Wide,      kSteelA,  0.7f, 1.25f, 0.9f,  1.3f,  3},
  {"AWP_Containment",   0.62f,0.16f,0.46f,0.04f, S::Fixed,    M::Straight,  V::Long, Z::Suppressor,kBlackA,  1.05f,1.0f,  0.9f,  1.0f,  5},
  {"AWP_Wildfire",      0.62f,0.16f,0.48f,0.04f, S::Fixed,    M::Straight,  V::Long, Z::Brake,     kRedA,    1.2f, 0.85f, 1.1f,  0.95f, 7},
  {"sniper",            0.58f,0.15f,0.44f,0.035f,S::Tube,     M::Straight,  V::Dot,  Z::Plain,     kWoodA,   1.4f, 0.8f,  1.2f,  0.85f, 10},
  {"AWP_Gunir",         0.64f,0.16f,0.50f,0.045f,S::Skeleton, M::Straight,  V::Long, Z::Brake,     kCyanA,   1.1f, 0.95f, 0.85f, 1.1f,  5},
  {"AWP_V",             0.64f,0.17f,0.52f,0.045f,S::Fixed,    M::Box,       V::Long, Z::Suppressor,kGoldA,   1.0f, 1.1f,  0.8f,  1.15f, 8},
  {"AWP_Dragon",        0.66f,0.17f,0.54f,0.05f, S::Fixed,    M::Straight,  V::Long, Z::Brake,     kGoldA,   0.9f, 1.0f,  0.7f,  1.25f, 5},
};
// clang-format on

using P = bk::PrimitiveType;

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

std::vector<Block> SideView(const WeaponVariant& v, glm::vec4 body) {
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

float Length(const WeaponVariant& v) {
  const float stock = v.stock == S::None ? 0.f : 0.26f;
  return v.receiver + v.barrel + stock + (v.muzzle == Z::Suppressor ? 0.14f : 0.05f);
}

}  // namespace

const WeaponVariant* VariantOf(const std::string& weaponName) {
  for (const WeaponVariant& v : kVariants)
    if (weaponName == v.weaponName) return &v;
  return nullptr;
}

void ApplyVariant(const std::string& weaponName, kit::WeaponStats& s) {
  const WeaponVariant* v = VariantOf(weaponName);
  if (!v) return;
  s.fireRate *= v->fireRate;
  s.reloadTime *= v->reload;
  s.hipSpread *= v->spread;
  s.aimSpread *= v->spread;
  s.spreadPerShot *= v->spread;
  s.range *= v->range;
  s.falloffStart *= v->range;
  s.falloffEnd *= v->range;
  if (v->magazineSize > 0) {
    // Spare rounds keep their share of the class's magazine count.
    if (s.reserveAmmo > 0 && s.magazineSize > 0) s.reserveAmmo = s.reserveAmmo / s.magazineSize * v->magazineSize;
    s.magazineSize = v->magazineSize;
  }
}

std::shared_ptr<const bk::Mesh> BuildWeaponShowcaseMesh(const WeaponVariant& v, glm::vec4 body) {
  auto mesh = std::make_shared<bk::Mesh>(std::string("showcase ") + v.weaponName);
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

float WeaponModelLength(const WeaponVariant& v) { return Length(v); }

float WeaponIconWidth(const WeaponVariant& v) { return std::clamp(Length(v) * 95.f, 50.f, 124.f); }

bk::SpriteId WeaponIcon(bk::Runtime& rt, const WeaponVariant& v, glm::vec4 body) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  const std::string name = std::string("weapon/") + v.weaponName;
  if (bk::SpriteId id = lib.Find(name)) return id;
  constexpr int w = 224, h = 88;  // small: each icon costs its pixels several times over (CPU, texture, mips)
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
  return lib.Add(name, w, h, c.Rgba());
}

}  // namespace content
