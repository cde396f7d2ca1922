// Avatars and reward pictures, drawn with the sprite rasteriser from a few parameters each.
#include "content/MenuArt.h"

#include <cmath>

#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/scene/Runtime.h"

namespace content {
namespace {

using V = glm::vec2;

// Hue runs from 0 to 1 round the colour circle, each channel being a clamped ramp: h = 0 gives (2,
// 0, -2), clamped to red, and h = 1/3 gives (0, 2, 0), green. Saturation then mixes from white
// towards that colour and v scales the result.
glm::vec4 Hsv(float h, float s, float v) {
  const float r = std::fabs(h * 6.f - 3.f) - 1.f, g = 2.f - std::fabs(h * 6.f - 2.f), b = 2.f - std::fabs(h * 6.f - 4.f);
  const glm::vec3 rgb = glm::clamp(glm::vec3(r, g, b), 0.f, 1.f);
  return {v * glm::mix(glm::vec3(1.f), rgb, s), 1.f};
}

const glm::vec4 kSkins[] = {{0.96f, 0.80f, 0.66f, 1}, {0.83f, 0.62f, 0.45f, 1}, {0.62f, 0.43f, 0.29f, 1},
                            {0.42f, 0.28f, 0.19f, 1}};
const glm::vec4 kGear[] = {{0.30f, 0.36f, 0.22f, 1}, {0.18f, 0.20f, 0.24f, 1}, {0.55f, 0.45f, 0.30f, 1},
                           {0.62f, 0.16f, 0.14f, 1}};

// The same index gives the same picture: each choice is worked out from it, with no random state.
// It must be zero or more, because its remainders index the colour tables.
std::vector<uint8_t> DrawAvatar(int i) {
  constexpr float kS = 128;
  bk::SpriteCanvas c(128, 128);
  // Golden-ratio steps keep the hues of neighbouring avatars apart: 0.07, then 0.688, then 1.306
  // wrapped to 0.306.
  const float hue = std::fmod(0.07f + 0.618034f * static_cast<float>(i), 1.f);
  c.FillRect({0, 0}, {kS, kS}, Hsv(hue, 0.45f, 0.55f), 24);
  c.RadialGradient({64, 40}, 90, Hsv(hue, 0.25f, 0.85f), glm::vec4(0, 0, 0, 0));
  const glm::vec4 skin = kSkins[i % 4];
  // The added i / 4 shifts the gear by one for each group of four, so avatars 0 to 15 pair each
  // skin with each gear once: 0 and 4 share a skin but take gear 0 and 1.
  const glm::vec4 gear = kGear[(i / 4 + i) % 4];
  // Shoulders and collar.
  c.FillRect({18, 96}, {110, 140}, gear, 30);
  c.FillPolygon({{52, 96}, {76, 96}, {64, 112}}, skin * glm::vec4(0.85f, 0.85f, 0.85f, 1));
  // Head and neck.
  c.FillRect({54, 76}, {74, 100}, skin * glm::vec4(0.9f, 0.9f, 0.9f, 1), 6);
  c.FillCircle({64, 62}, 26, skin);
  // Eyes, or a visor.
  const int style = i % 4;
  if (style == 3) {
    c.FillRect({40, 54}, {88, 68}, glm::vec4(0.10f, 0.12f, 0.16f, 1), 6);
    c.FillRect({44, 56}, {66, 60}, glm::vec4(0.6f, 0.85f, 1.f, 0.7f), 2);
  } else {
    c.FillCircle({54, 62}, 3.5f, glm::vec4(0.08f, 0.08f, 0.1f, 1));
    c.FillCircle({74, 62}, 3.5f, glm::vec4(0.08f, 0.08f, 0.1f, 1));
  }
  // Headgear: helmet, beret, cap, or the visor's hood.
  switch ((i / 2) % 4) {
    case 0:
      c.Arc({64, 58}, 30, 14, 180, 360, gear);
      c.FillRect({32, 52}, {96, 60}, gear, 3);
      break;
    case 1:
      c.FillPolygon({{34, 48}, {60, 30}, {96, 38}, {92, 50}}, gear);
      c.FillCircle({86, 40}, 5, Hsv(hue, 0.8f, 0.9f));
      break;
    case 2:
      c.Arc({64, 56}, 26, 12, 180, 360, gear);
      c.FillRect({60, 46}, {100, 54}, gear, 4);
      break;
    default:
      c.Arc({64, 62}, 30, 10, 150, 390, gear);
      break;
  }
  // A beard on some.
  if (i % 5 == 2) c.Arc({64, 66}, 20, 7, 20, 160, glm::vec4(0.2f, 0.13f, 0.08f, 1));
  return c.Rgba();
}

}  // namespace

bk::SpriteId AvatarPicture(bk::Runtime& rt, int index) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  const std::string name = "avatar/" + std::to_string(index);
  // An id of 0 stands for "not in the library yet". The painter below keeps a copy of the index
  // and nothing else, so it doesn't lean on this call's locals.
  if (bk::SpriteId id = lib.Find(name)) return id;
  return lib.AddPainted(name, 128, 128, [index] { return DrawAvatar(index); });
}

std::vector<bk::SpriteId> AvatarPictures(bk::Runtime& rt) {
  std::vector<bk::SpriteId> out;
  out.reserve(kAvatarCount);
  for (int i = 0; i < kAvatarCount; ++i) out.push_back(AvatarPicture(rt, i));
  return out;
}

bk::SpriteId GemIcon(bk::Runtime& rt) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  if (bk::SpriteId id = lib.Find("icon/gem")) return id;
  return lib.AddPainted("icon/gem", 128, 128, [] {
    bk::SpriteCanvas c(128, 128);
    const glm::vec4 w(1.f);
    c.FillPolygon({{34, 24}, {94, 24}, {118, 50}, {64, 112}, {10, 50}}, w);
    // Facets: lighter and darker cuts of the same white, so a tint keeps them.
    c.FillPolygon({{34, 24}, {94, 24}, {84, 50}, {44, 50}}, glm::vec4(1, 1, 1, 0.55f));
    // Erasing the facet lines, rather than painting them darker, leaves gaps that a tint can't
    // colour.
    c.mode = bk::PaintMode::Erase;
    c.Line({10, 50}, {118, 50}, 3, w);
    c.Line({44, 50}, {64, 110}, 3, w);
    c.Line({84, 50}, {64, 110}, 3, w);
    return c.Rgba();
  });
}

bk::SpriteId RewardPicture(bk::Runtime& rt, const std::string& icon, glm::vec4 colour) {
  auto& lib = rt.Service<bk::SpriteLibrary>();
  // The key leaves out the colour, so the first colour asked for an icon stays with it; use one
  // colour per icon. A name without a slash is kept whole, as npos + 1 is 0.
  const std::string name = "reward/" + icon.substr(icon.find('/') + 1);
  if (bk::SpriteId id = lib.Find(name)) return id;
  const bk::SpriteId base = icon == "icon/gem" ? GemIcon(rt) : bk::StandardSprite(rt, icon);
  const bk::Sprite* src = lib.Get(base);
  // Only a 128-pixel icon that can paint itself again fits the disc: the plain icon stands in
  // for any other.
  if (!src || src->width != 128 || src->height != 128 || (!src->paint && src->rgba.empty())) return base;
  return lib.AddPainted(name, 128, 128, [&lib, base, colour] {
    const std::vector<uint8_t>& icon = lib.Pixels(base);
    bk::SpriteCanvas c(128, 128);
    c.RadialGradient({64, 64}, 64, glm::vec4(colour.r, colour.g, colour.b, 0.35f),
                     glm::vec4(colour.r, colour.g, colour.b, 0));
    std::vector<uint8_t> px = c.Rgba();
    // Pixels of another size can't be blended one to one, so the disc stands alone.
    if (icon.size() != px.size()) return px;
    // The icon over the disc, tinted (straight alpha "over").
    for (size_t p = 0; p < px.size(); p += 4) {
      const float a = icon[p + 3] / 255.f;
      const float under = px[p + 3] / 255.f;
      // Half-covered icon over a disc of 0.35: 0.5 + 0.35 * 0.5 = 0.675.
      const float out = a + under * (1 - a);
      for (int ch = 0; ch < 3; ++ch) {
        const float top = icon[p + ch] / 255.f * colour[ch];
        const float bottom = px[p + ch] / 255.f;
        // Dividing by the joint alpha takes the weighting out again, as straight alpha needs;
        // where both layers are clear there is nothing to divide by, hence the zero.
        const float v = out > 0 ? (top * a + bottom * under * (1 - a)) / out : 0.f;
        px[p + ch] = static_cast<uint8_t>(std::lround(glm::clamp(v, 0.f, 1.f) * 255.f));
      }
      px[p + 3] = static_cast<uint8_t>(std::lround(out * 255.f));
    }
    return px;
  });
}

}  // namespace content
