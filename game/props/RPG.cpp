// Scripted rockets.
#include "game/props/RPG.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "kit/combat/Explosive.h"

// Moves the object every frame and turns a contact with a non-trigger collider into an ApplyDamage
// call, on the explosive its handle holds or, failing that, on one found inside a spawned effect.
void RPG::Start() {
  if (auto* own = gameObject().GetComponent<kit::Explosive>()) explosive = own;
}

void RPG::Update() { transform().Translate(transform().forward() * speed * runtime().time.deltaTime, bk::Space::World); }

void RPG::OnTriggerEnter(bk::Collider& other) {
  // Another trigger volume (a goal, a stopper) is empty air, not a contact.
  if (other.isTrigger) return;
  // Resolved at the moment of contact, so an explosive destroyed since Start counts as none and
  // the hit effect takes over.
  if (kit::Explosive* e = explosive.Get()) {
    e->ApplyDamage(kImpactDamage);
    return;
  }
  if (!hitEffect) return;
  bk::GameObject* copy = runtime().Instantiate(hitEffect);
  copy->transform().SetPosition(transform().position());
  copy->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (auto* e = copy->GetComponentInChildren<kit::Explosive>(true))
    e->ApplyDamage(kImpactDamage);
  else
    runtime().log().Error("RPG '" + gameObject().name + "': its hit effect carries no explosive");
}
