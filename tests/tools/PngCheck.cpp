// Checks a screenshot the game took: it must be a readable PNG of the expected size that is
// not blank, whose background sample matches the expected colour and whose title sample
// differs from it — so a run that drew nothing fails.
//   png_check FILE WIDTH HEIGHT BX BY BR BG BB TX TY TW TH
// (BX,BY) a background pixel and its expected RGB; (TX,TY,TW,TH) the title's region.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cmath>

int main(int argc, char** argv) {
  if (argc != 13) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT BX BY BR BG BB TX TY TW TH\n");
    return 2;
  }
  int v[12];
  for (int i = 2; i < 13; ++i) v[i - 2] = std::atoi(argv[i]);
  const int wantW = v[0], wantH = v[1], bx = v[2], by = v[3], tx = v[7], ty = v[8], tw = v[9], th = v[10];
  const int br = v[4], bg = v[5], bb = v[6];
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "%s: not a readable PNG (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  int failures = 0;
  auto at = [&](int x, int y) { return px + 3 * (y * w + x); };
  if (w != wantW || h != wantH) {
    std::fprintf(stderr, "size %dx%d, expected %dx%d\n", w, h, wantW, wantH);
    ++failures;
  }
  // Not blank: some spread of colours across the frame.
  int distinct = 0;
  const unsigned char* first = at(0, 0);
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const unsigned char* p = at(x, y);
      if (std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 30) ++distinct;
    }
  if (distinct < 50) {
    std::fprintf(stderr, "the frame is blank (one colour)\n");
    ++failures;
  }
  const unsigned char* b = at(bx, by);
  if (std::abs(b[0] - br) + std::abs(b[1] - bg) + std::abs(b[2] - bb) > 24) {
    std::fprintf(stderr, "background at (%d,%d) is %d,%d,%d, expected about %d,%d,%d\n", bx, by, b[0], b[1], b[2], br, bg,
                 bb);
    ++failures;
  }
  int differing = 0;
  for (int y = ty; y < ty + th && y < h; ++y)
    for (int x = tx; x < tx + tw && x < w; ++x) {
      const unsigned char* p = at(x, y);
      if (std::abs(p[0] - b[0]) + std::abs(p[1] - b[1]) + std::abs(p[2] - b[2]) > 60) ++differing;
    }
  if (differing < tw * th / 50) {
    std::fprintf(stderr, "the title region shows almost nothing but background (%d pixels differ)\n", differing);
    ++failures;
  }
  stbi_image_free(px);
  std::printf("%s: %dx%d, %d distinct samples, %d title pixels: %s\n", argv[1], w, h, distinct, differing,
              failures ? "FAILED" : "ok");
  return failures ? 1 : 0;
}
