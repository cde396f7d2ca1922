// Compares two screenshots of the same view region by region: how much redder (red above the
// mean of green and blue) each region got from BEFORE to AFTER, averaged over its pixels, must
// lie within the given bounds. For screen effects that tint part of the frame.
//   png_redness BEFORE AFTER X Y W H MIN MAX [X Y W H MIN MAX ...]
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 9 || (argc - 3) % 6 != 0) {
    std::fprintf(stderr, "usage: png_redness BEFORE AFTER X Y W H MIN MAX [X Y W H MIN MAX ...]\n");
    return 2;
  }
  int w[2] = {0, 0}, h[2] = {0, 0}, n = 0;
  unsigned char* px[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    px[i] = stbi_load(argv[1 + i], &w[i], &h[i], &n, 3);
    if (!px[i]) {
      std::fprintf(stderr, "%s: not a readable PNG (%s)\n", argv[1 + i], stbi_failure_reason());
      return 1;
    }
  }
  if (w[0] != w[1] || h[0] != h[1]) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", w[0], h[0], w[1], h[1]);
    return 1;
  }
  int failures = 0;
  for (int a = 3; a + 5 < argc; a += 6) {
    const int x0 = std::atoi(argv[a]), y0 = std::atoi(argv[a + 1]), rw = std::atoi(argv[a + 2]), rh = std::atoi(argv[a + 3]);
    const double lo = std::atof(argv[a + 4]), hi = std::atof(argv[a + 5]);
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y0 + rh && y < h[0]; ++y)
      for (int x = x0; x < x0 + rw && x < w[0]; ++x) {
        if (x < 0 || y < 0) continue;
        double red[2];
        for (int i = 0; i < 2; ++i) {
          const unsigned char* p = px[i] + 3 * (y * w[0] + x);
          red[i] = p[0] - (p[1] + p[2]) * 0.5;
        }
        sum += red[1] - red[0];
        ++count;
      }
    const double mean = count ? sum / count : 0;
    const bool ok = count > 0 && mean >= lo && mean <= hi;
    std::printf("region %d,%d %dx%d: redder by %.1f (want %.1f..%.1f) %s\n", x0, y0, rw, rh, mean, lo, hi,
                ok ? "ok" : "FAILED");
    if (!ok) ++failures;
  }
  stbi_image_free(px[0]);
  stbi_image_free(px[1]);
  return failures ? 1 : 0;
}
