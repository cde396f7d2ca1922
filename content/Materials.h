// The surfaces of the levels: a procedural texture per kind of cell and environment, made once
// per process at first use and shared by every level (128 x 128 texels each, with mipmaps on
// the GPU), so walls, floors, cover, decks, ramps, doors and the goal read apart at a glance.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace bk {
class MeshRenderer;
}

namespace content {

enum class Surface { Wall, Cover, Floor, Deck, Ramp, Door, Goal };

// The environments of LevelEnvironment (0 desert outpost, 1 town at dusk, 2 industrial yard,
// 3 frozen pass) and the team arena's own set; any other index is the desert's.
inline constexpr int kArenaMaterials = 4;

struct SurfaceMaterial {
  std::shared_ptr<const bk::Texture> texture;
  float tile = 2.f;  // units per repeat of the pattern
};

SurfaceMaterial MaterialFor(int environment, Surface surface);
// Puts the material on a renderer.
void ApplyMaterial(bk::MeshRenderer& renderer, int environment, Surface surface);

// The patterns themselves, by name ("brick", "concrete", "corrugated", "sandstone", "sand",
// "asphalt", "slabs", "snow", "crate", "steelcrate", "sandbags", "hazard", "treadplate",
// "deck", "goal", "paintedsteel"); null for an unknown name.
std::shared_ptr<const bk::Texture> SurfaceTexture(const char* name);

}  // namespace content
