// The colours the menus share, so screens read as one game.
#pragma once

#include <glm/glm.hpp>

namespace content::palette {
inline constexpr glm::vec4 kNight{0.06f, 0.07f, 0.09f, 1.f};     // backgrounds
inline constexpr glm::vec4 kSteel{0.16f, 0.19f, 0.23f, 1.f};     // panels
inline constexpr glm::vec4 kEmber{0.94f, 0.45f, 0.13f, 1.f};     // accents, titles
inline constexpr glm::vec4 kBone{0.92f, 0.90f, 0.85f, 1.f};      // body text
inline constexpr glm::vec4 kAsh{0.55f, 0.57f, 0.60f, 1.f};       // secondary text
}  // namespace content::palette
