// Class marks on top of the catalogue's side-view parts.
#include "content/WeaponModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/WeaponVariants.h"
#include "kit/weapons/WeaponModel.h"

namespace content {
namespace {

using P = bk::PrimitiveType;

constexpr float kHeldScale = 0.5f;  // model units to view units: an assault rifle about 0.6 long
constexpr glm::vec4 kBrass{0.78f, 0.62f, 0.26f, 1.f};  // belt rounds
constexpr glm::vec4 kGlass{0.25f, 0.55f, 0.75f, 1.f};  // scope lenses
constexpr glm::vec4 kBlack{0.12f, 0.12f, 0.13f, 1.f};

glm::vec4 Shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Where the side view's pieces sit in the showcase mesh (which centres the weapon on its
// middle), along +Z: the receiver's back and front, the barrel's height and its tip.
struct Frame {
  float back, front, barrelY, tip, top, bottom;
};
Frame FrameOf(const WeaponShape& v) {
  const float stock = v.stock == Stock::None ? 0.f : 0.26f;
  const float mid = (v.receiver * 0.5f + v.barrel - (v.receiver * 0.5f + stock)) * 0.5f;
  return {-v.receiver * 0.5f - mid, v.receiver * 0.5f - mid, v.height * 0.18f, v.receiver * 0.5f + v.barrel - mid,
          v.height * 0.5f, -v.height * 0.5f};
}

void AddParts(bk::Mesh& to, const bk::Mesh& from, const glm::mat4& place) {
  for (const bk::MeshPart& p : from.parts) to.parts.push_back({p.primitive, place * p.local, p.color});
}

// The class's own marks, in showcase units.
void AddClassMarks(bk::Mesh& m, const WeaponShape& v, kit::WeaponClass c, glm::vec4 body) {
  const Frame f = FrameOf(v);
  const glm::vec4 metal = Shade(body, 0.45f);
  if (c == kit::WeaponClass::HeavyMachineGun) {
    // A belt of rounds hanging from the feed on the left into a loop, a carry handle, a bipod.
    const float z = f.back + v.receiver * 0.55f;
    for (int i = 0; i < 7; ++i) {
      const float t = static_cast<float>(i) / 6.f;
      const float sag = 4.f * t * (1.f - t);
      m.AddPart(P::Box, {-0.07f - 0.05f * t, f.bottom - 0.02f - sag * 0.16f, z - 0.1f + t * 0.2f}, {0.03f, 0.035f, 0.03f},
                kBrass, {0.f, 0.f, 20.f * (1.f - 2.f * t)});
    }
    m.AddPart(P::Box, {0.f, f.top + 0.06f, f.front - v.receiver * 0.3f}, {0.025f, 0.025f, v.receiver * 0.3f}, kBlack);
    m.AddPart(P::Box, {0.f, f.top + 0.03f, f.front - v.receiver * 0.42f}, {0.02f, 0.06f, 0.02f}, kBlack);
    m.AddPart(P::Box, {0.f, f.top + 0.03f, f.front - v.receiver * 0.18f}, {0.02f, 0.06f, 0.02f}, kBlack);
    for (float side : {-1.f, 1.f})
      m.AddPart(P::Box, {side * 0.05f, f.barrelY - 0.1f, f.tip - v.barrel * 0.3f}, {0.018f, 0.2f, 0.018f}, metal,
                {-20.f, 0.f, side * 18.f});
  }
  if (c == kit::WeaponClass::Sniper && v.sight == Sight::Long) {
    // Rings holding the scope, lenses at its ends, a bolt handle.
    const float scopeY = f.top + 0.05f, half = v.receiver * 0.65f * 0.5f;
    for (float z : {-half * 0.6f, half * 0.6f})
      m.AddPart(P::Box, {0.f, f.top + 0.025f, z}, {0.05f, 0.05f, 0.025f}, kBlack);
    m.AddPart(P::Cylinder, {0.f, scopeY, half + 0.01f}, {0.075f, 0.012f, 0.075f}, kBlack, {90.f, 0.f, 0.f});
    m.AddPart(P::Cylinder, {0.f, scopeY, half + 0.022f}, {0.055f, 0.002f, 0.055f}, kGlass, {90.f, 0.f, 0.f});
    m.AddPart(P::Cylinder, {0.f, scopeY, -half - 0.01f}, {0.07f, 0.012f, 0.07f}, kBlack, {90.f, 0.f, 0.f});
    m.AddPart(P::Cylinder, {0.06f, f.top - 0.01f, f.back + v.receiver * 0.2f}, {0.02f, 0.04f, 0.02f}, metal,
              {0.f, 0.f, 90.f});
    m.AddPart(P::Sphere, {0.1f, f.top - 0.01f, f.back + v.receiver * 0.2f}, glm::vec3(0.03f), metal);
  }
}

bool Twin(const CatalogueEntry& e) { return std::string(e.weaponName) == "Dual Pistol"; }

}  // namespace

std::shared_ptr<const bk::Mesh> BuildPreviewWeaponMesh(const CatalogueEntry& e) {
  auto mesh = std::make_shared<bk::Mesh>(std::string("preview ") + e.weaponName);
  const auto one = BuildWeaponShowcaseMesh(e);
  if (Twin(e)) {
    // Two pistols side by side, the far one a little behind, as a pair in a case.
    AddParts(*mesh, *one, glm::translate(glm::mat4(1.f), {0.11f, 0.f, 0.04f}));
    AddParts(*mesh, *one, glm::translate(glm::mat4(1.f), {-0.11f, 0.f, -0.04f}));
  } else {
    AddParts(*mesh, *one, glm::mat4(1.f));
    AddClassMarks(*mesh, e.shape, e.weaponClass, e.tint);
  }
  return mesh;
}

HeldWeaponModel BuildHeldWeaponModel(const std::string& weaponName, kit::WeaponClass c, glm::vec4 body) {
  const CatalogueEntry* row = CatalogueEntryOf(weaponName);
  if (!row) return {kit::BuildWeaponMesh(c, body), kit::MuzzleOffset(c)};
  // The hands' colour may differ from the stand's.
  CatalogueEntry tinted = *row;
  tinted.tint = body;
  const WeaponShape* v = &tinted.shape;
  const Frame f = FrameOf(*v);
  // The grip (a little behind the receiver's middle) at the origin, the receiver just above it.
  const float gripZ = f.back + v->receiver * 0.22f;
  const glm::vec3 shift{0.f, 0.02f / kHeldScale, -gripZ};
  const glm::mat4 place = glm::scale(glm::mat4(1.f), glm::vec3(kHeldScale)) * glm::translate(glm::mat4(1.f), shift);
  auto mesh = std::make_shared<bk::Mesh>(std::string("held ") + weaponName);
  bk::Mesh single;
  AddParts(single, *BuildWeaponShowcaseMesh(tinted), glm::mat4(1.f));
  AddClassMarks(single, *v, c, body);
  AddParts(*mesh, single, place);
  if (Twin(tinted)) {
    // The left hand's gun, across the view and turned in a little.
    const glm::mat4 left = glm::translate(glm::mat4(1.f), {-0.34f, -0.015f, 0.02f}) *
                           glm::rotate(glm::mat4(1.f), glm::radians(4.f), glm::vec3(0, 1, 0));
    AddParts(*mesh, single, left * place);
  }
  const float muzzleDevice = v->muzzle == Muzzle::Suppressor ? 0.14f : v->muzzle == Muzzle::Plain ? 0.f : 0.05f;
  const glm::vec3 muzzle = glm::vec3(place * glm::vec4(0.f, f.barrelY, f.tip + muzzleDevice, 1.f));
  return {mesh, muzzle};
}

}  // namespace content
