// Level pictures: a sky gradient, a skyline of the chapter's environment and a sun or moon,
// varied per chapter so the buttons read apart at a glance.
#include "content/LevelArt.h"

#include <string>

#include "content/LevelMap.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

struct Look {
  glm::vec4 skyTop, skyBottom, ground, accent;
  int buildings;  // skyline density: desert outposts, town, industrial yards
};

const Look kLooks[] = {
    {{0.98f, 0.62f, 0.30f, 1}, {0.99f, 0.86f, 0.55f, 1}, {0.55f, 0.38f, 0.22f, 1}, {1, 0.95f, 0.7f, 1}, 3},
    {{0.25f, 0.45f, 0.75f, 1}, {0.70f, 0.82f, 0.92f, 1}, {0.30f, 0.33f, 0.36f, 1}, {1, 1, 0.9f, 1}, 7},
    {{0.10f, 0.10f, 0.22f, 1}, {0.35f, 0.25f, 0.45f, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.9f, 0.9f, 1, 1}, 5},
};

bk::SpriteId Draw(bk::SpriteLibrary& lib, int chapter) {
  const std::string name = "level/" + std::to_string(chapter);
  if (bk::SpriteId id = lib.Find(name)) return id;
  constexpr int w = 256, h = 160;
  // Painted the first time it is shown.
  return lib.AddPainted(name, w, h, [chapter] {
    const Look& look = kLooks[chapter % 3];
    bk::SpriteCanvas c(w, h);
    c.VerticalGradient(look.skyTop, look.skyBottom);
    const float sunX = 40.f + static_cast<float>((chapter * 53) % 170);
    c.FillCircle({sunX, 42.f}, 16.f + static_cast<float>(chapter % 3) * 4.f, look.accent);
    // Skyline: deterministic per chapter.
    unsigned seed = 2166136261u ^ static_cast<unsigned>(chapter * 16777619);
    float x = 0;
    while (x < w) {
      seed = seed * 1103515245u + 12345u;
      const float bw = 14.f + static_cast<float>(seed % 28);
      const float bh = 18.f + static_cast<float>((seed >> 8) % (10 * look.buildings));
      c.FillRect({x, h - 30.f - bh}, {x + bw - 3.f, h - 30.f}, look.ground * glm::vec4(1.25f, 1.25f, 1.25f, 1));
      x += bw;
    }
    c.FillRect({0, h - 32.f}, {static_cast<float>(w), static_cast<float>(h)}, look.ground);
    return c.Rgba();
  });
}

}  // namespace

std::vector<bk::SpriteId> StoryLevelPictures(bk::Runtime& rt) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  std::vector<bk::SpriteId> out;
  const size_t chapters = StoryChapterSheets().size();
  for (size_t i = 0; i < chapters; ++i) out.push_back(Draw(lib, static_cast<int>(i)));
  return out;
}

}  // namespace content
