// Checks what the world's surfaces show in a screenshot.
//   surface_check texture SHOT.png X Y W H MIN_SPREAD
//     the spread (standard deviation) of luminance, in sRGB steps of 0-255, inside the box of
//     W x H pixels from X, Y (top-left) reaches MIN_SPREAD: the surface there carries a pattern,
//     where a flat fill under one light varies by next to nothing.
//   surface_check shadow WITH.png WITHOUT.png MIN_PIXELS
//     two shots of one view, with a figure shown and hidden: at least MIN_PIXELS pixels are the
//     same surface evenly dimmed (the figure's cast shadow), not just the figure itself.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PngShade.h"

namespace {

int Texture(int argc, char** argv) {
  if (argc != 8) return 2;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[2], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), bw = std::atoi(argv[5]), bh = std::atoi(argv[6]);
  const double minSpread = std::atof(argv[7]);
  if (x0 < 0 || y0 < 0 || bw <= 0 || bh <= 0 || x0 + bw > w || y0 + bh > h) {
    std::fprintf(stderr, "the box %d,%d %dx%d is not inside the %dx%d picture\n", x0, y0, bw, bh, w, h);
    stbi_image_free(px);
    return 1;
  }
  double sum = 0, sq = 0;
  for (int y = y0; y < y0 + bh; ++y)
    for (int x = x0; x < x0 + bw; ++x) {
      const unsigned char* p = px + 3 * (static_cast<long>(y) * w + x);
      const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
      sum += l;
      sq += l * l;
    }
  stbi_image_free(px);
  const double count = static_cast<double>(bw) * bh, mean = sum / count;
  const double spread = std::sqrt(std::max(0.0, sq / count - mean * mean));
  std::printf("%s: luminance %.1f, spread %.2f in the box (at least %.2f): %s\n", argv[2], mean, spread, minSpread,
              spread >= minSpread ? "ok" : "FAILED");
  return spread >= minSpread ? 0 : 1;
}

int Shadow(int argc, char** argv) {
  if (argc != 5) return 2;
  int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
  unsigned char* with = stbi_load(argv[2], &w, &h, &n, 3);
  unsigned char* without = stbi_load(argv[3], &w2, &h2, &n, 3);
  if (!with || !without || w != w2 || h != h2) {
    std::fprintf(stderr, "need two readable PNGs of one size (%s, %s)\n", argv[2], argv[3]);
    return 1;
  }
  const long minPixels = std::atol(argv[4]);
  long shaded = 0, changed = 0;
  for (long i = 0; i < static_cast<long>(w) * h; ++i) {
    const unsigned char* a = with + 3 * i;
    const unsigned char* b = without + 3 * i;
    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 12) continue;
    ++changed;
    if (pngshade::Shadowed(a, b)) ++shaded;
  }
  stbi_image_free(with);
  stbi_image_free(without);
  std::printf("%s: %ld pixels changed, %ld of them the ground evenly dimmed (at least %ld): %s\n", argv[2], changed,
              shaded, minPixels, shaded >= minPixels ? "ok" : "FAILED");
  return shaded >= minPixels ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int rc = 2;
  if (argc > 1 && std::strcmp(argv[1], "texture") == 0) rc = Texture(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "shadow") == 0) rc = Shadow(argc, argv);
  if (rc == 2)
    std::fprintf(stderr,
                 "usage: surface_check texture SHOT.png X Y W H MIN_SPREAD\n"
                 "       surface_check shadow WITH.png WITHOUT.png MIN_PIXELS\n");
  return rc;
}
