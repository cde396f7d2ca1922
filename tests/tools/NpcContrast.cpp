// Measures how well an NPC stands out from what is behind it: two screenshots of one view, with
// the NPC shown and hidden; the pixels that differ are the NPC, and its mean relative luminance
// there is compared with the background's mean over the same pixels (WCAG contrast ratio,
// (lighter + 0.05) / (darker + 0.05)).
//   npc_contrast WITH.png WITHOUT.png MIN_PIXELS MIN_RATIO HALF_W HALF_H
// Only a box of 2·HALF_W × 2·HALF_H pixels around the centre of the view counts (the NPC was
// faced; other NPCs and the HUD move elsewhere; hide the crosshair, which changes colour over a
// target). The figure's shadow on the ground (the background evenly dimmed) does not count.
// Exit 0 when the NPC covers at least MIN_PIXELS pixels and the ratio reaches MIN_RATIO.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PngShade.h"

namespace {
using pngshade::Luminance;
using pngshade::Shadowed;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: npc_contrast WITH.png WITHOUT.png MIN_PIXELS MIN_RATIO HALF_W HALF_H\n");
    return 2;
  }
  int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
  unsigned char* with = stbi_load(argv[1], &w, &h, &n, 3);
  unsigned char* without = stbi_load(argv[2], &w2, &h2, &n, 3);
  if (!with || !without || w != w2 || h != h2) {
    std::fprintf(stderr, "need two readable PNGs of one size (%s, %s)\n", argv[1], argv[2]);
    return 1;
  }
  const long minPixels = std::atol(argv[3]);
  const double minRatio = std::atof(argv[4]);
  const int halfW = std::atoi(argv[5]), halfH = std::atoi(argv[6]);
  long pixels = 0;
  double npc = 0, back = 0;
  for (long i = 0; i < static_cast<long>(w) * h; ++i) {
    const int dx = static_cast<int>(i % w) - w / 2, dy = static_cast<int>(i / w) - h / 2;
    if (std::abs(dx) > halfW || std::abs(dy) > halfH) continue;
    const unsigned char* a = with + 3 * i;
    const unsigned char* b = without + 3 * i;
    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 24) continue;
    if (Shadowed(a, b)) continue;
    ++pixels;
    npc += Luminance(a);
    back += Luminance(b);
  }
  if (pixels == 0) {
    std::fprintf(stderr, "the two pictures are the same: no NPC in view\n");
    return 1;
  }
  npc /= pixels;
  back /= pixels;
  const double ratio = (std::max(npc, back) + 0.05) / (std::min(npc, back) + 0.05);
  std::printf("%s: NPC %ld pixels, luminance %.3f against %.3f behind it, contrast %.2f:1\n", argv[1], pixels, npc,
              back, ratio);
  int failures = 0;
  if (pixels < minPixels) {
    std::fprintf(stderr, "the NPC covers %ld pixels, fewer than %ld\n", pixels, minPixels);
    ++failures;
  }
  if (ratio < minRatio) {
    std::fprintf(stderr, "contrast %.2f:1 is below %.2f:1\n", ratio, minRatio);
    ++failures;
  }
  stbi_image_free(with);
  stbi_image_free(without);
  return failures ? 1 : 0;
}
