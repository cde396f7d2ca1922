// Weapon view models built from primitives.
#include "kit/weapons/WeaponModel.h"

namespace kit {
namespace {

using P = bk::PrimitiveType;

// Builds weapon and grenade view models out of scaled primitives. ShapeOf gives the proportions
// for a class, and both BuildWeaponMesh and MuzzleOffset work from them, so the muzzle point stays
// at the end of the drawn barrel. A change to how the receiver or barrel is placed has to be made
// in both.
struct Shape {
  float bodyLength;    // receiver
  float barrelLength;  // barrel beyond the receiver
  float barrelRadius;
  float height;        // receiver height
  bool magazine;
  bool stock;
  bool scope;
};

// The values fill Shape in field order, so reordering its fields would silently change every row.
Shape ShapeOf(WeaponClass c) {
  switch (c) {
    case WeaponClass::Pistol: return {0.18f, 0.06f, 0.018f, 0.07f, false, false, false};
    case WeaponClass::EnergyPistol: return {0.2f, 0.08f, 0.03f, 0.08f, false, false, false};
    case WeaponClass::Smg: return {0.26f, 0.12f, 0.02f, 0.08f, true, false, false};
    case WeaponClass::AssaultRifle: return {0.36f, 0.24f, 0.02f, 0.085f, true, true, false};
    case WeaponClass::Shotgun: return {0.34f, 0.32f, 0.03f, 0.08f, false, true, false};
    case WeaponClass::EnergyRifle: return {0.38f, 0.2f, 0.035f, 0.1f, false, true, true};
    case WeaponClass::Flamer: return {0.34f, 0.2f, 0.05f, 0.1f, false, false, false};
    case WeaponClass::BigEnergyGun: return {0.42f, 0.22f, 0.07f, 0.16f, false, false, false};
    case WeaponClass::HeavyMachineGun: return {0.46f, 0.36f, 0.03f, 0.12f, true, true, false};
    case WeaponClass::RocketLauncher: return {0.5f, 0.3f, 0.07f, 0.1f, false, false, true};
    case WeaponClass::Crossbow: return {0.42f, 0.05f, 0.015f, 0.06f, false, true, true};
    case WeaponClass::Sniper: return {0.44f, 0.42f, 0.018f, 0.08f, true, true, true};
  }
  // Reached only by a value outside the listed classes, which gets a plain small gun.
  return {0.3f, 0.1f, 0.02f, 0.08f, false, false, false};
}

// Scales the colour only; alpha is kept.
glm::vec4 Darker(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

glm::vec3 MuzzleOffset(WeaponClass c) {
  const Shape s = ShapeOf(c);
  // For the assault rifle this is 0.36 * 0.6 + 0.24 = 0.456 ahead of the grip, and a quarter of
  // the receiver's height up, on the barrel's axis.
  return {0.f, s.height * 0.25f, s.bodyLength * 0.6f + s.barrelLength};
}

std::shared_ptr<const bk::Mesh> BuildWeaponMesh(WeaponClass c, glm::vec4 tint) {
  const Shape s = ShapeOf(c);
  auto mesh = std::make_shared<bk::Mesh>(WeaponClassName(c));
  const glm::vec4 metal = Darker(tint, 0.45f);
  const float front = s.bodyLength * 0.6f;  // the receiver reaches this far ahead of the grip
  // Parts are placed by their centres, so half the length is taken off the front. A 0.36 receiver
  // runs from -0.144 behind the grip to 0.216 ahead.
  mesh->AddPart(P::Box, {0.f, s.height * 0.25f, front - s.bodyLength * 0.5f}, {0.06f, s.height, s.bodyLength}, tint);
  // Barrel: a cylinder lying along +Z (the primitive stands along Y, height 2).
  mesh->AddPart(P::Cylinder, {0.f, s.height * 0.25f, front + s.barrelLength * 0.5f},
                {s.barrelRadius * 2.f, s.barrelLength * 0.5f, s.barrelRadius * 2.f}, metal, {90.f, 0.f, 0.f});
  mesh->AddPart(P::Box, {0.f, -0.06f, -0.01f}, {0.045f, 0.12f, 0.05f}, metal, {-15.f, 0.f, 0.f});  // grip
  if (s.magazine) mesh->AddPart(P::Box, {0.f, -0.07f, front - s.bodyLength * 0.45f}, {0.04f, 0.12f, 0.06f}, metal);
  if (s.stock)
    mesh->AddPart(P::Box, {0.f, s.height * 0.1f, -0.12f}, {0.05f, s.height * 0.9f, 0.2f}, Darker(tint, 0.75f));
  // The receiver's top is at three quarters of its height, so the scope's axis lies 0.03 above it,
  // just clear with a radius of 0.0225.
  if (s.scope)
    mesh->AddPart(P::Cylinder, {0.f, s.height * 0.75f + 0.03f, front - s.bodyLength * 0.4f}, {0.045f, 0.08f, 0.045f},
                  metal, {90.f, 0.f, 0.f});
  if (c == WeaponClass::Crossbow)  // the bow across the front
    mesh->AddPart(P::Box, {0.f, s.height * 0.25f, front}, {0.5f, 0.02f, 0.03f}, Darker(tint, 0.6f));
  if (c == WeaponClass::Flamer)  // the fuel tank
    mesh->AddPart(P::Cylinder, {0.f, -0.06f, front - s.bodyLength * 0.3f}, {0.09f, 0.09f, 0.09f},
                  {0.75f, 0.2f, 0.1f, 1.f}, {90.f, 0.f, 0.f});
  return mesh;
}

std::shared_ptr<const bk::Mesh> BuildGrenadeMesh() {
  auto mesh = std::make_shared<bk::Mesh>("grenade");
  mesh->AddPart(P::Sphere, {0.f, 0.f, 0.f}, glm::vec3(0.09f), {0.25f, 0.32f, 0.2f, 1.f});
  // The cap spans 0.04 to 0.07 in height and sinks slightly into the ball, whose top is at 0.045,
  // so no gap shows.
  mesh->AddPart(P::Cylinder, {0.f, 0.055f, 0.f}, {0.03f, 0.015f, 0.03f}, {0.5f, 0.5f, 0.5f, 1.f});
  return mesh;
}

}  // namespace kit
