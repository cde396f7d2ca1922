// Compares two screenshots of the same frame from two builds (desktop GL and GL ES): same size,
// and the mean difference per channel at most MAX (out of 255), so one renderer drawing
// something the other does not fails while rounding differences pass.
//   png_compare A.png B.png MAX
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_compare A.png B.png MAX\n");
    return 2;
  }
  int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
  unsigned char* a = stbi_load(argv[1], &wa, &ha, &n, 3);
  unsigned char* b = stbi_load(argv[2], &wb, &hb, &n, 3);
  if (!a || !b) {
    std::fprintf(stderr, "cannot read %s\n", a ? argv[2] : argv[1]);
    return 1;
  }
  if (wa != wb || ha != hb) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", wa, ha, wb, hb);
    return 1;
  }
  double sum = 0;
  const long count = 3L * wa * ha;
  for (long i = 0; i < count; ++i) sum += std::abs(a[i] - b[i]);
  const double mean = sum / static_cast<double>(count);
  const double limit = std::atof(argv[3]);
  std::printf("%s vs %s: mean difference %.2f per channel (at most %.2f): %s\n", argv[1], argv[2], mean, limit,
              mean <= limit ? "ok" : "FAILED");
  stbi_image_free(a);
  stbi_image_free(b);
  return mean <= limit ? 0 : 1;
}
